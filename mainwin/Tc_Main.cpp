#include "mainwin/Tc_Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "coordtext/FixNames.h"
#include "feedback/Cues.h"
#include "feedback/D_Alert.h"
#include "feedback/D_Erdisp.h"
#include "feedback/HelpWindow.h"
#include "feedback/Latin1Text.h"
#include "feedback/ProgramFonts.h"
#include "feedback/Tc_about.h"
#include "feedback/WindowRoutines.h"
#include "mainwin/FixCommands.h"
#include "mainwin/FixList.h"
#include "mainwin/LongWork.h"
#include "mainwin/MainKeys.h"
#include "mainwin/ProgramDirectory.h"
#include "mainwin/Tc_FixIn.h"
#include "mainwin/WinFixDB.h"
#include "map/Tc_Map.h"
#include "operations/OperationButtons.h"
#include "operations/Tc_Input.h"
#include "settings/DisplaySettings.h"

namespace {

// The status file of new windows when set; StatusFilePath() when empty.
QString& DefaultStatusFileName() {
    static QString fileName;
    return fileName;
}

// Layout of the client area, in pixels. The window is a fixed-size calculator: everything is placed.
// The widths are those of the design; should the fix list need more room for its lines (a style with a
// wider scroll bar), the list panel, the panels above it and the window grow by the same amount.
constexpr int Margin = 4;
constexpr int Gap = 4;
constexpr int InnerWidth = TMain::DesignClientWidth - 2 * Margin; // 465

constexpr int DisplayTop = Margin;
constexpr int DisplayLine = 17; // one line of the log display
constexpr int DisplayHeight = 3 * DisplayLine + 8;

constexpr int StatusTop = DisplayTop + DisplayHeight + Gap;
constexpr int StatusHeight = 24;

constexpr int ListTop = StatusTop + StatusHeight + Gap;
constexpr int ListLineHeight = 16;
constexpr int ListLines = 15;
constexpr int ListPanelWidth = 350;
constexpr int ListInset = 4; // the list inside its panel
constexpr int ListPanelHeight = ListLines * ListLineHeight + 8;

constexpr int OpLeft = Margin + ListPanelWidth + Gap;
constexpr int OpWidth = InnerWidth - ListPanelWidth - Gap; // 111
constexpr int ButtonHeight = 22;
constexpr int ButtonGap = 2;
// Room between the " Distance " box's last button and its frame.
constexpr int BoxMargin = 6;

// Font sizes: the line height in pixels that each face is given.
constexpr int PropCell = 14;
constexpr int ThickCell = 16;
constexpr int PanelCell = 14;

// Colours of the log display, the list and the type-ahead display.
const QColor Aqua(0, 255, 255);
const QColor Yellow(255, 255, 0);
const QColor Lime(0, 255, 0);
const QColor Red(255, 0, 0);

QFont PropFont() {
    return FontWithCellHeight(PropFamily, PropCell, true);
}
QFont ThickFont(int cell) {
    return FontWithCellHeight(ThickFamily, cell, true);
}

void Paint(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QFrame* Panel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(geometry);
    return panel;
}

// A status panel: a sunken box with centred text in the fixed-pitch face.
QLabel* StatusLabel(QWidget* parent, const char* name, const char* hint, const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setToolTip(hint);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(ThickFont(PanelCell));
    label->setGeometry(geometry);
    return label;
}

QLabel* DisplayLineLabel(QWidget* parent, const char* name, int top, int width, const QColor& colour,
                         Qt::Alignment align) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(ThickFont(ThickCell));
    label->setAlignment(align | Qt::AlignVCenter);
    label->setGeometry(8, top, width, DisplayLine);
    label->setTextFormat(Qt::PlainText);
    Paint(label, Qt::black, colour);
    return label;
}

QPushButton* OpButton(QWidget* parent, const char* name, const char* caption, int tag, const char* hint,
                      const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setProperty("tag", tag);
    button->setToolTip(hint);
    // The fix list is the only control that takes the keyboard focus; buttons answer their accelerators.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setGeometry(geometry);
    return button;
}

QMenu* Menu(QWidget* parent, const char* name, const char* caption) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    // Popups are windows of their own: they take the window's face explicitly.
    menu->setFont(PropFont());
    return menu;
}

QMenu* SubMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* menu = Menu(parent, name, caption);
    parent->addMenu(menu);
    return menu;
}

QAction* Item(QMenu* menu, const char* name, const char* caption, int tag = -1, bool checkable = false) {
    auto* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    if (tag >= 0)
        action->setProperty("tag", tag);
    action->setCheckable(checkable);
    return action;
}

} // namespace

TMain::TMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("TMain");
    setWindowTitle(ProgramTitle);
    // A single border with the system menu, the minimize box and the close button: the size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(PropFont());
    statusFileName_ = DefaultStatusFileName().isEmpty() ? StatusFilePath() : DefaultStatusFileName();

    client_ = new QWidget(this);
    client_->setObjectName("Client");
    setCentralWidget(client_);
    // The fix list first: its lines decide the width of the panels.
    CreateFixList(client_);
    CreateDisplay(client_);
    CreateStatusPanels(client_);
    CreateOperationButtons(client_);
    CreateMenu();

    xTimer = new QTimer(this);
    xTimer->setObjectName("xTimer");
    xTimer->setSingleShot(true);

    client_->setFixedSize(DesignClientWidth + widen_, DesignClientHeight);
    // Hints of the window pass the filter (OptionCommands.cpp), whichever control shows them.
    QCoreApplication::instance()->installEventFilter(this);
    FormCreate();
}

TMain::~TMain() {
    delete map_; // before the store and the log it draws from
    map_ = nullptr;
    if (FixInp && FixInp->FixDB() == fixDB_.get())
        FixInp->SetFixDB(nullptr);
    logDB_.SetView(nullptr);
}

void TMain::SetDefaultStatusFileName(const QString& fileName) {
    DefaultStatusFileName() = fileName;
}

void TMain::SetStatusSaver(StatusSaver saver) {
    saveStatus_ = std::move(saver);
}

void TMain::CreateDisplay(QWidget* client) {
    const int inner = InnerWidth + widen_;
    xDisPanel = Panel(client, "xDisPanel", {Margin, DisplayTop, inner, DisplayHeight});
    xDisPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    xDisPanel->setToolTip("Operation log display");
    Paint(xDisPanel, Qt::black, Aqua);
    xOut1 = DisplayLineLabel(xDisPanel, "xOut1", 4, inner - 16, Aqua, Qt::AlignLeft);
    xOut2 = DisplayLineLabel(xDisPanel, "xOut2", 4 + DisplayLine, inner - 16, Aqua, Qt::AlignLeft);
    xOut3 = DisplayLineLabel(xDisPanel, "xOut3", 4 + 2 * DisplayLine, inner - 16, Yellow, Qt::AlignRight);
}

void TMain::CreateStatusPanels(QWidget* client) {
    const int inner = InnerWidth + widen_;
    xStatPan = Panel(client, "xStatPan", {Margin, StatusTop, inner, StatusHeight});
    const int h = StatusHeight - 4;
    xNoFix = StatusLabel(xStatPan, "xNoFix", "No. of fixes in the database", {2, 2, 86, h});
    xEllip = StatusLabel(xStatPan, "xEllip", "Lat/Lon definition", {90, 2, 92, h});
    xAng = StatusLabel(xStatPan, "xAng", "Angular display mode", {184, 2, 50, h});
    xUnits = StatusLabel(xStatPan, "xUnits", "Distance units", {236, 2, 50, h});

    const int lineLeft = 288;
    xLinePan = new QFrame(xStatPan);
    xLinePan->setObjectName("xLinePan");
    xLinePan->setToolTip("Log line displayed");
    xLinePan->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    xLinePan->setGeometry(lineLeft, 2, inner - 2 - lineLeft, h);

    const int arrow = h - 4;
    xLineUp = new QToolButton(xLinePan);
    xLineUp->setObjectName("xLineUp");
    xLineUp->setToolTip("Show previous log line");
    xLineUp->setArrowType(Qt::UpArrow);
    xLineUp->setFocusPolicy(Qt::NoFocus);
    xLineUp->setGeometry(2, 2, arrow + 4, arrow);

    xLineDown = new QToolButton(xLinePan);
    xLineDown->setObjectName("xLineDown");
    xLineDown->setToolTip("Show next log line");
    xLineDown->setArrowType(Qt::DownArrow);
    xLineDown->setFocusPolicy(Qt::NoFocus);
    xLineDown->setGeometry(xLinePan->width() - arrow - 6, 2, arrow + 4, arrow);

    xLine = new QLabel(xLinePan);
    xLine->setObjectName("xLine");
    xLine->setAlignment(Qt::AlignCenter);
    xLine->setFont(ThickFont(PanelCell));
    xLine->setGeometry(arrow + 8, 1, xLinePan->width() - 2 * (arrow + 8), h - 2);

    // Up shows the record before the one on display, down the one after it.
    connect(xLineUp, &QToolButton::clicked, this, [this] { logDB_.ShowPrevious(); });
    connect(xLineDown, &QToolButton::clicked, this, [this] { logDB_.ShowNext(); });
}

void TMain::CreateFixList(QWidget* client) {
    xListPan = Panel(client, "xListPan", {Margin, ListTop, ListPanelWidth, ListPanelHeight});
    xListPan->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Paint(xListPan, Qt::black, Lime);

    xList = new TFixListView(xListPan);
    xList->setObjectName("xList");
    xList->setToolTip("Fix database");
    xList->setFont(ThickFont(ThickCell));
    xList->setFrameStyle(QFrame::NoFrame);
    xList->setUniformItemSizes(true);
    xList->setSelectionMode(QAbstractItemView::SingleSelection);
    xList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    xList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    xList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    xList->setTabKeyNavigation(false);
    // The list takes no tab stop: it has the focus at start and gets it back by a click.
    xList->setFocusPolicy(Qt::ClickFocus);
    xList->setStyleSheet(QString("QListView::item { height: %1px; }").arg(ListLineHeight));
    Paint(xList, Qt::black, Lime);
    // Wide enough for the longest line beside the scroll bar, which shows from the sixteenth fix on.
    const int designWidth = ListPanelWidth - 2 * ListInset;
    const int listWidth = std::max(designWidth, xList->WidthFor(static_cast<int>(ListLineLength)));
    widen_ = listWidth - designWidth;
    const int panelWidth = ListPanelWidth + widen_;
    xListPan->resize(panelWidth, ListPanelHeight);
    xList->setGeometry(ListInset, ListInset, listWidth, ListPanelHeight - 2 * ListInset);

    // Shown over the top right corner of the list while a name is typed.
    xSearch = new QLabel(xListPan);
    xSearch->setObjectName("xSearch");
    QFont searchFont = ThickFont(ThickCell);
    xSearch->setFont(searchFont);
    xSearch->setFrameStyle(QFrame::Box | QFrame::Plain);
    xSearch->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    xSearch->setTextFormat(Qt::PlainText);
    xSearch->setMargin(2);
    Paint(xSearch, Yellow, Red);
    const int searchWidth = QFontMetrics(searchFont).horizontalAdvance(QString(15, 'W')) + 10;
    xSearch->setGeometry(panelWidth - searchWidth - 22, 6, searchWidth, ThickCell + 6);
    xSearch->hide();
}

void TMain::CreateOperationButtons(QWidget* client) {
    xOpPanel = Panel(client, "xOpPanel", {OpLeft + widen_, ListTop, OpWidth, ListPanelHeight});

    const int inner = OpWidth - 8;
    const int step = ButtonHeight + ButtonGap;
    xDistBox = new QGroupBox(" Distance ", xOpPanel);
    xDistBox->setObjectName("xDistBox");
    // The box's frame stays clear of its buttons on every side: the box is wider than the buttons below
    // it, which line up with its buttons.
    const int boxTop = 2;
    const int boxLeft = 2;
    const int titleHeight = QFontMetrics(xDistBox->font()).height() + 2;
    const int boxHeight = titleHeight + 4 * step + BoxMargin;
    xDistBox->setGeometry(boxLeft, boxTop, OpWidth - 2 * boxLeft, boxHeight);

    const int bw = inner - 8;
    auto boxed = [&](int row) { return QRect(8 - boxLeft, titleHeight + row * step, bw, ButtonHeight); };
    xFFDist = OpButton(xDistBox, "xFFDist", "Fi&x - Fix", 1, "Distance between two fixes", boxed(0));
    xNext = OpButton(xDistBox, "xNext", "&Next Fix", 9, "Distance between two fixes", boxed(1));
    xAFDist =
        OpButton(xDistBox, "xAFDist", "A&rc - Fix", 2, "Distance between a great arc and a fix", boxed(2));
    xAADist = OpButton(xDistBox, "xAADist", "Ar&c - Arc", 3, "Distance between two great arcs", boxed(3));
    xNext->setEnabled(false);

    const int below = boxTop + boxHeight + 6;
    auto loose = [&](int row) { return QRect(8, below + row * step, bw, ButtonHeight); };
    xMidp = OpButton(xOpPanel, "xMidp", "&Midpoint", 4, "Midpoint between two fixes", loose(0));
    xAzim = OpButton(xOpPanel, "xAzim", "A&zimuth", 5, "Azimuth from one fix to another", loose(1));
    xFixAt = OpButton(xOpPanel, "xFixAt", "Fix &At", 6, "Fix at a given distance and azimuth from another",
                      loose(2));
    xProj = OpButton(xOpPanel, "xProj", "&Project", 7, "Projection of a fix on a great circle", loose(3));
    xInters = OpButton(xOpPanel, "xInters", "&Intersect", 8, "Intersection of two great arcs", loose(4));

    for (QPushButton* button : {xFFDist, xNext, xAFDist, xAADist, xMidp, xAzim, xFixAt, xProj, xInters})
        connect(button, &QPushButton::clicked, this, [this, button] { xOpClick(button, FixDB(), logDB_); });
}

void TMain::CreateMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    bar->setFont(PropFont());

    mFile = Menu(this, "mFile", "&File");
    mReload = Item(mFile, "mReload", "&Reload Status");
    mSaveStat = Item(mFile, "mSaveStat", "&Save Status");
    mFile->addSeparator();
    mLoad = Item(mFile, "mLoad", "&Open Fix File");
    mSave = Item(mFile, "mSave", "&Write Fix File");
    mFile->addSeparator();
    mClrLog = Item(mFile, "mClrLog", "Clear &Log");
    mClrFix = Item(mFile, "mClrFix", "Clear &Fixes");
    mClear = Item(mFile, "mClear", "&Clear All");
    mFile->addSeparator();
    mExit = Item(mFile, "mExit", "E&xit");
    bar->addMenu(mFile);

    mData = Menu(this, "mData", "&Data");
    mEdit = Item(mData, "mEdit", "&Edit Fix", 0);
    mInsert = Item(mData, "mInsert", "&Insert Fix", 1);
    mAppend = Item(mData, "mAppend", "&Append Fix", 2);
    mData->addSeparator();
    mDelete = Item(mData, "mDelete", "&Delete Fix");
    mUndel = Item(mData, "mUndel", "&Undelete Fix");
    mUndel->setEnabled(false);
    mData->addSeparator();
    mDelRec = Item(mData, "mDelRec", "Delete &Log Line");
    mData->addSeparator();
    mMap = Item(mData, "mMap", "Show &Map");
    mMap->setShortcut(Qt::Key_F9);
    mMap->setShortcutContext(Qt::WindowShortcut);
    bar->addMenu(mData);

    mSort = Menu(this, "mSort", "&Sort");
    msName = Item(mSort, "msName", "By &Name", 0);
    msCat = Item(mSort, "msCat", "By &Group", 1);
    msProx = Item(mSort, "msProx", "By &Distance", 2);
    bar->addMenu(mSort);

    mOptions = Menu(this, "mOptions", "&Options");
    mEllip = Item(mOptions, "mEllip", "&Elliptic Latitude", -1, true);
    moCat = Item(mOptions, "moCat", "Show &Group", -1, true);
    mOptions->addSeparator();
    mAngle = SubMenu(mOptions, "mAngle", "&Angle Format: ");
    maDeg = Item(mAngle, "maDeg", "&Deg/Frac", 0, true);
    maDMF = Item(mAngle, "maDMF", "Deg/&Min/Frac", 1, true);
    maDMS = Item(mAngle, "maDMS", "Deg/Min/&Sec", 2, true);
    maInf = Item(mAngle, "maInf", "&Infix DMS", 3, true);
    // The plus quadrant is set from the status file only; its submenu stays out of sight.
    moPlus = SubMenu(mOptions, "moPlus", "&Plus coordinates: ");
    moPlus->menuAction()->setVisible(false);
    mopNE = Item(moPlus, "mopNE", "&North-East", 0, true);
    mopNW = Item(moPlus, "mopNW", "North-&West", 1, true);
    mopSE = Item(moPlus, "mopSE", "South-&East", 2, true);
    mopSW = Item(moPlus, "mopSW", "&South-West", 3, true);
    moAccu = Item(mOptions, "moAccu", "&High Display Accuracy", -1, true);
    mOptions->addSeparator();
    mDist = SubMenu(mOptions, "mDist", "Distance &Units: ");
    muKm = Item(mDist, "muKm", "&Kilometers", 0, true);
    muMi = Item(mDist, "muMi", "&Miles", 1, true);
    muNmi = Item(mDist, "muNmi", "&Naut. Miles", 2, true);
    muDeg = Item(mDist, "muDeg", "&Degrees", 3, true);
    moAzim = Item(mOptions, "moAzim", "A&zimuth in 0-360\u00b0", -1, true);
    mEllDist = SubMenu(mOptions, "mEllDist", "Elliptic &Distances");
    mEllDist->menuAction()->setCheckable(true);
    mEllArc = Item(mEllDist, "mEllArc", "&Elliptic Great Arc", -1, true);
    mGeodesic = Item(mEllDist, "mGeodesic", "&Geodesic Line", -1, true);
    mOptions->addSeparator();
    moSound = Item(mOptions, "moSound", "&Sound", -1, true);
    moHints = Item(mOptions, "moHints", "&Balloon Hints", -1, true);
    bar->addMenu(mOptions);

    mHelpMenu = Menu(this, "mHelpMenu", "&Help");
    mHelp = Item(mHelpMenu, "mHelp", "&Help");
    mAbout = Item(mHelpMenu, "mAbout", "&About Tellarc");
    bar->addMenu(mHelpMenu);

    connect(mExit, &QAction::triggered, this, &TMain::mExitClick);
    connect(mHelp, &QAction::triggered, this, &TMain::mHelpClick);
    connect(mAbout, &QAction::triggered, this, &TMain::mAboutClick);
    // Deletes the log record on display, without a question.
    connect(mDelRec, &QAction::triggered, this, [this] { logDB_.DeleteShown(); });
    connect(mMap, &QAction::triggered, this, &TMain::mMapClick);

    connect(mReload, &QAction::triggered, this, &TMain::mReloadClick);
    connect(mSaveStat, &QAction::triggered, this, &TMain::mSaveStatClick);
    ConnectOptionCommands();
}

void TMain::FormCreate() {
    // The client area ends 5 pixels below the fix list panel.
    const int clientHeight = xListPan->y() + xListPan->height() + 5;
    client_->setFixedSize(DesignClientWidth + widen_, clientHeight);
    adjustSize();
    setFixedSize(sizeHint());

    // Centred on the screen by its frame.
    CentreOnScreen(this);

    // The fix store and the log live as long as the window; the log paints on it from now on.
    fixDB_ = std::make_unique<WinFixDB>(WinFixDB::Window{
        xList, xNoFix, mUndel, [this] { logDB_.SetNextFixEnabled(false); }, [this] { RefreshMap(); }});
    logDB_.SetView(this);
    commands_ = new TFixCommands(*this);
    keys_ = new TMainKeys(*this);
    // The operation input panel centres itself over the fix list.
    TInPan::SetPlaceControl(xListPan);

    // The cues the error box and the question box play when they appear, whenever they are made.
    TErrBox::SetCue(cueError);
    TAlertBox::SetCue(cueQuestion);
    SetHighAccuracy(true);
}

void TMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        FormShow();
    }
}

void TMain::FormShow() {
    fixDB_->Clear();
    logDB_.Clear();
    if (FixInp)
        FixInp->SetFixDB(fixDB_.get());
    ShowIndicators();
    LoadStatus();
    if (AboutBox)
        AboutBox->StartSplashTimer();
    xList->setFocus(Qt::OtherFocusReason);
}

void TMain::ShowLogRecord(const std::string& line1, const std::string& line2, const std::string& line3,
                          const std::string& lineText) {
    xOut1->setText(FromLatin1(line1));
    xOut2->setText(FromLatin1(line2));
    xOut3->setText(FromLatin1(line3));
    xLine->setText(FromLatin1(lineText));
    ShowRecordOnMap();
}

void TMain::EnableNextFix(bool enabled) {
    xNext->setEnabled(enabled);
}

void TMain::closeEvent(QCloseEvent* event) {
    if (LongWorkRunning()) {
        // A load or save is under way: the close goes on once it has ended, as it would have now.
        event->ignore();
        if (!closeWaiting_) {
            closeWaiting_ = true;
            AfterLongWork(this, [this] {
                closeWaiting_ = false;
                if (isVisible())
                    close();
            });
        }
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    emit Closed();
}

bool TMain::FormCloseQuery() {
    switch (Ask(LeaveQuestion, 3)) {
    case TAlertBox::ResultYes:
        try {
            if (saveStatus_)
                saveStatus_();
            else
                SaveStatus();
        } catch (const std::exception& failure) {
            DisplayError(failure);
            return false;
        }
        return true;
    case TAlertBox::ResultNo:
        return true;
    default:
        return false;
    }
}

void TMain::keyPressEvent(QKeyEvent* event) {
    if (!keys_->Preview(event))
        QMainWindow::keyPressEvent(event);
}

void TMain::mExitClick() {
    close();
}

void TMain::ShowHelp(const char* topic) {
    if (!help_)
        return;
    Guarded([&] { help_->ShowTopic(QString::fromLatin1(topic)); });
}

void TMain::mHelpClick() {
    ShowHelp(WelcomeTopic);
}

void TMain::mAboutClick() {
    if (AboutBox)
        AboutBox->ShowAboutBox();
}
