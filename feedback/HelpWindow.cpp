#include "feedback/HelpWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "feedback/Exceptions.h"
#include "feedback/WindowRoutines.h"

namespace {

// Throws Exception unless path names a file that can be read.
void CheckHelpFile(const QString& path) {
    if (path.isEmpty())
        throw Exception("Help file not found");
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        throw Exception("Help file not found: " + path.toStdString());
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        throw Exception("Help file cannot be read: " + path.toStdString());
}

} // namespace

QString HelpFileFor(const QString& programFile) {
    const qsizetype slash = programFile.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = programFile.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? programFile.left(dot) : programFile;
    return stem + QStringLiteral(".HLP");
}

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Tellarc Help"));
    resize(620, 520);
}

void THelpWindow::Build() {
    if (browser_)
        return;
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("xBrowser"));
    // The help text shows backslashes as backslashes: the program's own faces would draw them as degree
    // signs, so the window keeps the desktop's face even where the application's differs.
    browser_->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);

    xContents = new QPushButton(QStringLiteral("C&ontents"), this);
    xContents->setObjectName(QStringLiteral("xContents"));
    xBack = new QPushButton(QStringLiteral("&Back"), this);
    xBack->setObjectName(QStringLiteral("xBack"));
    xBack->setEnabled(false);
    xClose = new QPushButton(QStringLiteral("&Close"), this);
    xClose->setObjectName(QStringLiteral("xClose"));
    for (QPushButton* button : {xContents, xBack, xClose})
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(xContents);
    buttons->addWidget(xBack);
    buttons->addStretch(1);
    buttons->addWidget(xClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(buttons);

    connect(xContents, &QPushButton::clicked, this, &THelpWindow::xContentsClick);
    connect(xBack, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, xBack, &QPushButton::setEnabled);
    connect(xClose, &QPushButton::clicked, this, &QWidget::close);
}

void THelpWindow::SetHelpFile(const QString& path) {
    helpFile_ = path;
}

void THelpWindow::ShowTopic(const QString& topic) {
    CheckHelpFile(helpFile_);
    const QFileInfo info(helpFile_);
    Build();

    // The first time over the window it is asked from (the main window), later where the user left it.
    if (!placed_) {
        const QWidget* active = QApplication::activeWindow();
        if (active && active != this)
            CentreOnWindow(this, active);
        else
            CentreOnScreen(this);
        placed_ = true;
    }
    // Shown first: the browser scrolls to an anchor only once it has been laid out on the screen.
    show();
    raise();
    activateWindow();

    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!topic.isEmpty())
        url.setFragment(topic);
    // The file's extension says nothing of its content: it is HTML. The browser reads a file only when
    // its name changes; after CloseHelp it must read the same file anew.
    browser_->setSource(url, QTextDocument::HtmlResource);
    if (reread_)
        browser_->reload();
    reread_ = false;
    topic_ = topic;
}

void THelpWindow::CloseHelp() {
    hide();
    if (browser_)
        browser_->clearHistory();
    topic_.clear();
    reread_ = true;
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void THelpWindow::xContentsClick() {
    try {
        ShowTopic(QString::fromLatin1(WelcomeTopic));
    } catch (const Exception&) {
        // The file vanished while the window was open; what is on show stays.
    }
}
