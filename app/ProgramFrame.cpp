#include "app/ProgramFrame.h"

#include <QApplication>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QImageReader>
#include <QPixmap>

#include "feedback/CanberraSoundService.h"
#include "feedback/Cues.h"
#include "feedback/D_Alert.h"
#include "feedback/D_Erdisp.h"
#include "feedback/DesktopEventSounds.h"
#include "feedback/HelpWindow.h"
#include "feedback/ProgramFonts.h"
#include "feedback/Tc_about.h"
#include "mainwin/HelpCommands.h"
#include "mainwin/Tc_FixIn.h"
#include "mainwin/Tc_Main.h"
#include "operations/Tc_Input.h"

QIcon ProgramIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("tellarc.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (sizes.hasNext()) {
        // Read as PNG, which Qt reads itself: a reader left to find the format opens every image-format
        // plugin (and the libraries behind them) to ask whether the file is theirs.
        QImageReader reader(sizes.next(), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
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
    // The boxes belong to the main window's stack of windows, so that they come up over it.
    errBox_ = std::make_unique<TErrBox>(main_.get());
    errBox_->setFont(QFont(QStringLiteral("Q Prop")));
    inPan_ = std::make_unique<TInPan>(main_.get());
    fixInp_ = std::make_unique<TFixInp>(main_.get());
    alertBox_ = std::make_unique<TAlertBox>(main_.get());

    QObject::connect(main_.get(), &TMain::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

ProgramFrame::~ProgramFrame() {
    help_->CloseHelp();
    SetProcessMessagesHook({});
    alertBox_.reset();
    fixInp_.reset();
    inPan_.reset();
    errBox_.reset();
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
