#include "app/ProgramFrame.h"

#include <QApplication>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <cmath>

#include "feedback/CanberraSoundService.h"
#include "feedback/Cues.h"
#include "feedback/D_Alert.h"
#include "feedback/D_Erdisp.h"
#include "feedback/DesktopEventSounds.h"
#include "feedback/FirstUse.h"
#include "feedback/HelpWindow.h"
#include "feedback/ProgramFonts.h"
#include "feedback/Tc_about.h"
#include "mainwin/HelpCommands.h"
#include "mainwin/Tc_FixIn.h"
#include "mainwin/Tc_Main.h"
#include "operations/OperationButtons.h"
#include "operations/Tc_Input.h"

QIcon ProgramIcon() {
    QIcon icon;
    // The build's pictures as raw rows of premultiplied 32-bit pixels, a square each, stored
    // uncompressed: nothing to decode. The folder is listed without a name filter, which would bring in
    // the regular expressions.
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext()) {
        const QString path = sizes.next();
        if (sizes.fileName() != QLatin1String("tellarc.argb32"))
            continue;
        const QResource picture(path);
        const int side = static_cast<int>(std::lround(std::sqrt(picture.size() / 4.0)));
        if (side < 1 || qint64(side) * side * 4 != picture.size() ||
            picture.compressionAlgorithm() != QResource::NoCompression)
            continue;
        const QImage image(picture.data(), side, side, side * 4, QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

ProgramFrame::ProgramFrame(const QString& folder, const QString& helpFile) {
    QCoreApplication::setApplicationName(ProgramTitle);
    QCoreApplication::setApplicationVersion(ProgramVersion);
    // Before the first window, which takes its icon from the application when it is made.
    QApplication::setWindowIcon(ProgramIcon());
    // The program ends when its main window has closed, whatever else is still open (the help window).
    QApplication::setQuitOnLastWindowClosed(false);

    InstallFonts(folder);

    help_ = std::make_unique<THelpWindow>();
    help_->setAttribute(Qt::WA_QuitOnClose, false);
    help_->SetHelpFile(helpFile);

    sound_ = std::make_unique<CanberraSoundService>(QFile::encodeName(folder).toStdString());
    sound_->SetEventSoundSwitch(DesktopEventSoundsOn);
    sound_->Install();
    // Before a cue sounds the windows finish painting; what the user types waits for the loop.
    SetProcessMessagesHook([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });

    about_ = std::make_unique<TAboutBox>();
    about_->ShowAboutBox();

    main_ = std::make_unique<TMain>();
    main_->Help().SetHelpWindow(help_.get());
    // The boxes (error box, operation input panel, fix input dialog, question box) are made when they are
    // first needed, in the main window's stack of windows: nothing of them is drawn before.
    SetBoxOwner(main_.get());

    QObject::connect(main_.get(), &TMain::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

ProgramFrame::~ProgramFrame() {
    help_->CloseHelp();
    SetProcessMessagesHook({});
    // The boxes go before the main window that owns them.
    delete AlertBox;
    delete FixInp;
    delete InPan;
    delete ErrBox;
    SetBoxOwner(nullptr);
    main_.reset();
    about_.reset();
    help_.reset();
    sound_.reset();
    RemoveFonts();
}

int ProgramFrame::Run() {
    main_->show();
    return QApplication::exec();
}

TErrBox& ProgramFrame::ErrorBox() const {
    return TheErrBox();
}

TAlertBox& ProgramFrame::QuestionBox() const {
    return TheAlertBox();
}

TInPan& ProgramFrame::InputPanel() const {
    return TheInputPanel();
}

TFixInp& ProgramFrame::FixInput() const {
    return FixInputDialog(main_.get());
}
