#include "mainwin/Tc_Main.h"

#include <QAction>
#include <QApplication>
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
#include <QScrollBar>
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
#include "mainwin/HelpCommands.h"
#include "mainwin/LongWork.h"
#include "mainwin/MainKeys.h"
#include "mainwin/MapCommand.h"
#include "mainwin/OptionCommands.h"
#include "mainwin/RouteCommands.h"
#include "mainwin/RouteFileCommand.h"
#include "mainwin/StatusCommands.h"
#include "mainwin/Tc_FixIn.h"
#include "mainwin/WinFixDB.h"
#include "operations/OperationButtons.h"
#include "operations/Routes.h"
#include "operations/Tc_Input.h"
#include "settings/DisplaySettings.h"

namespace {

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

// Filled in the order they are made; each group of commands is given those it uses.
struct TMain::Controls {
    // The log display: three lines of the record shown, and the line panel with its arrows.
    QLabel* xOut1;
    QLabel* xOut2;
    QLabel* xOut3;
    QLabel* xLine;
    QToolButton* xLineUp;
    QToolButton* xLineDown;
    // The count panel.
    QLabel* xNoFix;
    // The fix list, its panel and the type-ahead display over it, which xTimer ends (off at start).
    QFrame* xListPan;
    TFixListView* xList;
    QLabel* xSearch;
    QTimer* xTimer;
    // The operation button that continues a chain of distances.
    QPushButton* xNext;
    // The parts of each group of commands, filled as the controls and the menu are made.
    TOptionCommands::Parts options;
    TStatusCommands::Parts status;
    TFixCommands::Parts fixes;
    TMapCommand::Parts map;
    TRouteCommands::Parts routes;
    THelpCommands::Parts help;
};

TMain::TMain(QWidget* parent) : QMainWindow(parent), c_(std::make_unique<Controls>()) {
    setObjectName("TMain");
    setWindowTitle(ProgramTitle);
    // A single border with the system menu, the minimize box and the close button: the size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(PropFont());

    client_ = new QWidget(this);
    client_->setObjectName("Client");
    setCentralWidget(client_);
    // The fix list first: its lines decide the width of the panels.
    CreateFixList(client_);
    CreateDisplay(client_);
    CreateStatusPanels(client_);
    CreateOperationButtons(client_);
    CreateMenu();

    c_->xTimer = new QTimer(this);
    c_->xTimer->setObjectName("xTimer");
    c_->xTimer->setSingleShot(true);

    client_->setFixedSize(DesignClientWidth + widen_, DesignClientHeight);
    // Hints of the window pass the filter, whichever control shows them.
    QCoreApplication::instance()->installEventFilter(this);
    FormCreate();
}

TMain::~TMain() {
    mapCommand_.reset(); // the map window, before the store and the log it draws from
    if (FixInp && FixInp->FixDB() == fixDB_.get())
        FixInp->SetFixDB(nullptr);
    logDB_.SetView(nullptr);
}

void TMain::SetStatusSaver(StatusSaver saver) {
    saveStatus_ = std::move(saver);
}

void TMain::CreateDisplay(QWidget* client) {
    const int inner = InnerWidth + widen_;
    QFrame* xDisPanel = Panel(client, "xDisPanel", {Margin, DisplayTop, inner, DisplayHeight});
    xDisPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    xDisPanel->setToolTip("Operation log display");
    Paint(xDisPanel, Qt::black, Aqua);
    c_->xOut1 = DisplayLineLabel(xDisPanel, "xOut1", 4, inner - 16, Aqua, Qt::AlignLeft);
    c_->xOut2 = DisplayLineLabel(xDisPanel, "xOut2", 4 + DisplayLine, inner - 16, Aqua, Qt::AlignLeft);
    c_->xOut3 = DisplayLineLabel(xDisPanel, "xOut3", 4 + 2 * DisplayLine, inner - 16, Yellow, Qt::AlignRight);
}

void TMain::CreateStatusPanels(QWidget* client) {
    const int inner = InnerWidth + widen_;
    QFrame* xStatPan = Panel(client, "xStatPan", {Margin, StatusTop, inner, StatusHeight});
    const int h = StatusHeight - 4;
    c_->xNoFix = StatusLabel(xStatPan, "xNoFix", "No. of fixes in the database", {2, 2, 86, h});
    c_->options.xEllip = StatusLabel(xStatPan, "xEllip", "Lat/Lon definition", {90, 2, 92, h});
    c_->options.xAng = StatusLabel(xStatPan, "xAng", "Angular display mode", {184, 2, 50, h});
    c_->options.xUnits = StatusLabel(xStatPan, "xUnits", "Distance units", {236, 2, 50, h});

    const int lineLeft = 288;
    QFrame* xLinePan = new QFrame(xStatPan);
    xLinePan->setObjectName("xLinePan");
    xLinePan->setToolTip("Log line displayed");
    xLinePan->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    xLinePan->setGeometry(lineLeft, 2, inner - 2 - lineLeft, h);

    const int arrow = h - 4;
    c_->xLineUp = new QToolButton(xLinePan);
    c_->xLineUp->setObjectName("xLineUp");
    c_->xLineUp->setToolTip("Show previous log line");
    c_->xLineUp->setArrowType(Qt::UpArrow);
    c_->xLineUp->setFocusPolicy(Qt::NoFocus);
    c_->xLineUp->setGeometry(2, 2, arrow + 4, arrow);

    c_->xLineDown = new QToolButton(xLinePan);
    c_->xLineDown->setObjectName("xLineDown");
    c_->xLineDown->setToolTip("Show next log line");
    c_->xLineDown->setArrowType(Qt::DownArrow);
    c_->xLineDown->setFocusPolicy(Qt::NoFocus);
    c_->xLineDown->setGeometry(xLinePan->width() - arrow - 6, 2, arrow + 4, arrow);

    c_->xLine = new QLabel(xLinePan);
    c_->xLine->setObjectName("xLine");
    c_->xLine->setAlignment(Qt::AlignCenter);
    c_->xLine->setFont(ThickFont(PanelCell));
    c_->xLine->setGeometry(arrow + 8, 1, xLinePan->width() - 2 * (arrow + 8), h - 2);

    // Up shows the record before the one on display, down the one after it.
    connect(c_->xLineUp, &QToolButton::clicked, this, [this] { logDB_.ShowPrevious(); });
    connect(c_->xLineDown, &QToolButton::clicked, this, [this] { logDB_.ShowNext(); });
}

void TMain::CreateFixList(QWidget* client) {
    c_->xListPan = Panel(client, "xListPan", {Margin, ListTop, ListPanelWidth, ListPanelHeight});
    c_->xListPan->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Paint(c_->xListPan, Qt::black, Lime);

    c_->xList = new TFixListView(c_->xListPan);
    c_->xList->setObjectName("xList");
    c_->xList->setToolTip("Fix database");
    c_->xList->setFont(ThickFont(ThickCell));
    c_->xList->setFrameStyle(QFrame::NoFrame);
    c_->xList->setUniformItemSizes(true);
    c_->xList->setSelectionMode(QAbstractItemView::SingleSelection);
    c_->xList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c_->xList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c_->xList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    c_->xList->setTabKeyNavigation(false);
    // The list takes no tab stop: it has the focus at start and gets it back by a click.
    c_->xList->setFocusPolicy(Qt::ClickFocus);
    c_->xList->SetLineHeight(ListLineHeight);
    Paint(c_->xList, Qt::black, Lime);
    // The scroll bar keeps the platform's colours rather than taking the list's.
    QScrollBar* scrollBar = c_->xList->verticalScrollBar();
    QPalette plain = QApplication::palette(scrollBar);
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            plain.setBrush(g, r, plain.brush(g, r));
        }
    scrollBar->setPalette(plain);
    // Wide enough for the longest line beside the scroll bar, which shows from the sixteenth fix on.
    const int designWidth = ListPanelWidth - 2 * ListInset;
    const int listWidth = std::max(designWidth, c_->xList->WidthFor(static_cast<int>(ListLineLength)));
    widen_ = listWidth - designWidth;
    const int panelWidth = ListPanelWidth + widen_;
    c_->xListPan->resize(panelWidth, ListPanelHeight);
    c_->xList->setGeometry(ListInset, ListInset, listWidth, ListPanelHeight - 2 * ListInset);

    // Shown over the top right corner of the list while a name is typed.
    c_->xSearch = new QLabel(c_->xListPan);
    c_->xSearch->setObjectName("xSearch");
    QFont searchFont = ThickFont(ThickCell);
    c_->xSearch->setFont(searchFont);
    c_->xSearch->setFrameStyle(QFrame::Box | QFrame::Plain);
    c_->xSearch->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    c_->xSearch->setTextFormat(Qt::PlainText);
    c_->xSearch->setMargin(2);
    Paint(c_->xSearch, Yellow, Red);
    const int searchWidth = QFontMetrics(searchFont).horizontalAdvance(QString(15, 'W')) + 10;
    c_->xSearch->setGeometry(panelWidth - searchWidth - 22, 6, searchWidth, ThickCell + 6);
    c_->xSearch->hide();
}

void TMain::CreateOperationButtons(QWidget* client) {
    QFrame* xOpPanel = Panel(client, "xOpPanel", {OpLeft + widen_, ListTop, OpWidth, ListPanelHeight});

    const int inner = OpWidth - 8;
    const int step = ButtonHeight + ButtonGap;
    QGroupBox* xDistBox = new QGroupBox(" Distance ", xOpPanel);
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
    QPushButton* xFFDist =
        OpButton(xDistBox, "xFFDist", "Fi&x - Fix", 1, "Distance between two fixes", boxed(0));
    c_->xNext = OpButton(xDistBox, "xNext", "&Next Fix", 9, "Distance between two fixes", boxed(1));
    QPushButton* xAFDist =
        OpButton(xDistBox, "xAFDist", "A&rc - Fix", 2, "Distance between a great arc and a fix", boxed(2));
    QPushButton* xAADist =
        OpButton(xDistBox, "xAADist", "Ar&c - Arc", 3, "Distance between two great arcs", boxed(3));
    c_->xNext->setEnabled(false);

    const int below = boxTop + boxHeight + 6;
    auto loose = [&](int row) { return QRect(8, below + row * step, bw, ButtonHeight); };
    QPushButton* xMidp = OpButton(xOpPanel, "xMidp", "&Midpoint", 4, "Midpoint between two fixes", loose(0));
    QPushButton* xAzim =
        OpButton(xOpPanel, "xAzim", "A&zimuth", 5, "Azimuth from one fix to another", loose(1));
    QPushButton* xFixAt = OpButton(xOpPanel, "xFixAt", "Fix &At", 6,
                                   "Fix at a given distance and azimuth from another", loose(2));
    QPushButton* xProj =
        OpButton(xOpPanel, "xProj", "&Project", 7, "Projection of a fix on a great circle", loose(3));
    QPushButton* xInters =
        OpButton(xOpPanel, "xInters", "&Intersect", 8, "Intersection of two great arcs", loose(4));

    for (QPushButton* button : {xFFDist, c_->xNext, xAFDist, xAADist, xMidp, xAzim, xFixAt, xProj, xInters})
        connect(button, &QPushButton::clicked, this, [this, button] { xOpClick(button, FixDB(), logDB_); });
}

void TMain::CreateMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    bar->setFont(PropFont());

    QMenu* mFile = Menu(this, "mFile", "&File");
    c_->status.mReload = Item(mFile, "mReload", "&Reload Status");
    c_->status.mSaveStat = Item(mFile, "mSaveStat", "&Save Status");
    mFile->addSeparator();
    c_->fixes.mLoad = Item(mFile, "mLoad", "&Open Fix File");
    c_->fixes.mSave = Item(mFile, "mSave", "&Write Fix File");
    mFile->addSeparator();
    c_->fixes.mClrLog = Item(mFile, "mClrLog", "Clear &Log");
    c_->fixes.mClrFix = Item(mFile, "mClrFix", "Clear &Fixes");
    c_->fixes.mClear = Item(mFile, "mClear", "&Clear All");
    mFile->addSeparator();
    QAction* mExit = Item(mFile, "mExit", "E&xit");
    bar->addMenu(mFile);

    QMenu* mData = Menu(this, "mData", "&Data");
    c_->fixes.mEdit = Item(mData, "mEdit", "&Edit Fix", 0);
    c_->fixes.mInsert = Item(mData, "mInsert", "&Insert Fix", 1);
    c_->fixes.mAppend = Item(mData, "mAppend", "&Append Fix", 2);
    mData->addSeparator();
    c_->fixes.mDelete = Item(mData, "mDelete", "&Delete Fix");
    c_->fixes.mUndel = Item(mData, "mUndel", "&Undelete Fix");
    c_->fixes.mUndel->setEnabled(false);
    mData->addSeparator();
    c_->fixes.mDelRec = Item(mData, "mDelRec", "Delete &Log Line");
    mData->addSeparator();
    c_->map.mMap = Item(mData, "mMap", "Show &Map");
    c_->map.mMap->setShortcut(Qt::Key_F9);
    c_->map.mMap->setShortcutContext(Qt::WindowShortcut);
    bar->addMenu(mData);

    QMenu* mSort = Menu(this, "mSort", "&Sort");
    c_->fixes.msName = Item(mSort, "msName", "By &Name", 0);
    c_->fixes.msCat = Item(mSort, "msCat", "By &Group", 1);
    c_->fixes.msProx = Item(mSort, "msProx", "By &Distance", 2);
    bar->addMenu(mSort);

    QMenu* mOptions = Menu(this, "mOptions", "&Options");
    c_->options.mEllip = Item(mOptions, "mEllip", "&Elliptic Latitude", -1, true);
    c_->options.moCat = Item(mOptions, "moCat", "Show &Group", -1, true);
    mOptions->addSeparator();
    c_->options.mAngle = SubMenu(mOptions, "mAngle", "&Angle Format: ");
    c_->options.maDeg = Item(c_->options.mAngle, "maDeg", "&Deg/Frac", 0, true);
    c_->options.maDMF = Item(c_->options.mAngle, "maDMF", "Deg/&Min/Frac", 1, true);
    c_->options.maDMS = Item(c_->options.mAngle, "maDMS", "Deg/Min/&Sec", 2, true);
    c_->options.maInf = Item(c_->options.mAngle, "maInf", "&Infix DMS", 3, true);
    // The plus quadrant is set from the status file only; its submenu stays out of sight.
    c_->options.moPlus = SubMenu(mOptions, "moPlus", "&Plus coordinates: ");
    c_->options.moPlus->menuAction()->setVisible(false);
    c_->options.mopNE = Item(c_->options.moPlus, "mopNE", "&North-East", 0, true);
    c_->options.mopNW = Item(c_->options.moPlus, "mopNW", "North-&West", 1, true);
    c_->options.mopSE = Item(c_->options.moPlus, "mopSE", "South-&East", 2, true);
    c_->options.mopSW = Item(c_->options.moPlus, "mopSW", "&South-West", 3, true);
    c_->options.moAccu = Item(mOptions, "moAccu", "&High Display Accuracy", -1, true);
    mOptions->addSeparator();
    c_->options.mDist = SubMenu(mOptions, "mDist", "Distance &Units: ");
    c_->options.muKm = Item(c_->options.mDist, "muKm", "&Kilometers", 0, true);
    c_->options.muMi = Item(c_->options.mDist, "muMi", "&Miles", 1, true);
    c_->options.muNmi = Item(c_->options.mDist, "muNmi", "&Naut. Miles", 2, true);
    c_->options.muDeg = Item(c_->options.mDist, "muDeg", "&Degrees", 3, true);
    c_->options.moAzim = Item(mOptions, "moAzim", "A&zimuth in 0-360\u00b0", -1, true);
    c_->options.mEllDist = SubMenu(mOptions, "mEllDist", "Elliptic &Distances");
    c_->options.mEllDist->menuAction()->setCheckable(true);
    c_->options.mEllArc = Item(c_->options.mEllDist, "mEllArc", "&Elliptic Great Arc", -1, true);
    c_->options.mGeodesic = Item(c_->options.mEllDist, "mGeodesic", "&Geodesic Line", -1, true);
    mOptions->addSeparator();
    c_->options.moSound = Item(mOptions, "moSound", "&Sound", -1, true);
    c_->options.moHints = Item(mOptions, "moHints", "&Balloon Hints", -1, true);
    bar->addMenu(mOptions);

    QMenu* mRoute = Menu(this, "mRoute", "Rou&te");
    c_->routes.mRoute = mRoute;
    c_->routes.mRhumb = Item(mRoute, "mRhumb", "&Rhumb Line");
    c_->routes.mWaypoints = Item(mRoute, "mWaypoints", "Great Circle &Waypoints");
    c_->routes.mVertex = Item(mRoute, "mVertex", "&Vertex");
    mRoute->addSeparator();
    c_->routes.mRouteSave = Item(mRoute, "mRouteSave", "Write Route &File");
    bar->addMenu(mRoute);

    QMenu* mHelpMenu = Menu(this, "mHelpMenu", "&Help");
    c_->help.mHelp = Item(mHelpMenu, "mHelp", "&Help");
    c_->help.mAbout = Item(mHelpMenu, "mAbout", "&About Tellarc");
    bar->addMenu(mHelpMenu);

    connect(mExit, &QAction::triggered, this, &QWidget::close);
}

void TMain::FormCreate() {
    // The client area ends 5 pixels below the fix list panel.
    const int clientHeight = c_->xListPan->y() + c_->xListPan->height() + 5;
    client_->setFixedSize(DesignClientWidth + widen_, clientHeight);
    adjustSize();
    setFixedSize(sizeHint());

    // Centred on the screen by its frame.
    CentreOnScreen(this);

    // The fix store and the log live as long as the window; the log paints on it from now on.
    Controls& c = *c_;
    fixDB_ = std::make_unique<WinFixDB>(WinFixDB::Window{c.xList, c.xNoFix, c.fixes.mUndel,
                                                         [this] { logDB_.SetNextFixEnabled(false); },
                                                         [this] {
                                                             if (mapCommand_)
                                                                 mapCommand_->Refresh();
                                                         }});
    logDB_.SetView(this);

    // The groups of commands, each with its parts.
    c.fixes.xList = c.map.xList = c.xList;
    c.fixes.xListPan = c.xListPan;
    options_ = std::make_unique<TOptionCommands>(c.options, *fixDB_, logDB_);
    status_ = std::make_unique<TStatusCommands>(c.status, this, *fixDB_, logDB_, *options_);
    commands_ = std::make_unique<TFixCommands>(c.fixes, this, *fixDB_, logDB_);
    mapCommand_ = std::make_unique<TMapCommand>(c.map, this, *fixDB_, logDB_);
    routes_ = std::make_unique<TRouteCommands>(c.routes, *fixDB_, logDB_);
    routeFile_ =
        std::make_unique<TRouteFileCommand>(TRouteFileCommand::Parts{c.routes.mRouteSave}, this,
                                            []() -> const std::vector<FixRecord>& { return LastRoute; });
    help_ = std::make_unique<THelpCommands>(c.help);
    const TFixCommands::Parts& f = c.fixes;
    const TMainKeys::Parts keys{.mEdit = f.mEdit,
                                .mInsert = f.mInsert,
                                .mAppend = f.mAppend,
                                .mDelete = f.mDelete,
                                .mUndel = f.mUndel,
                                .mDelRec = f.mDelRec,
                                .xLineUp = c.xLineUp,
                                .xLineDown = c.xLineDown,
                                .xList = c.xList,
                                .xSearch = c.xSearch,
                                .xTimer = c.xTimer};
    keys_ = std::make_unique<TMainKeys>(keys, *fixDB_, logDB_, [this] { help_->ShowHelp(MainPanelTopic); });
    // The operation input panel centres itself over the fix list.
    TInPan::SetPlaceControl(c_->xListPan);

    // The cues the error box and the question box play when they appear, whenever they are made.
    TErrBox::SetCue(cueError);
    TAlertBox::SetCue(cueQuestion);
    options_->SetHighAccuracy(true);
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
    options_->ShowIndicators();
    status_->LoadStatus();
    if (AboutBox)
        AboutBox->StartSplashTimer();
    c_->xList->setFocus(Qt::OtherFocusReason);
}

void TMain::ShowLogRecord(const std::string& line1, const std::string& line2, const std::string& line3,
                          const std::string& lineText) {
    c_->xOut1->setText(FromLatin1(line1));
    c_->xOut2->setText(FromLatin1(line2));
    c_->xOut3->setText(FromLatin1(line3));
    c_->xLine->setText(FromLatin1(lineText));
    // The log shows its record as soon as it has the window, before the map command is made.
    if (mapCommand_)
        mapCommand_->ShowRecord();
}

void TMain::EnableNextFix(bool enabled) {
    c_->xNext->setEnabled(enabled);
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
                status_->SaveStatus();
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

bool TMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const bool logLine = widget == c_->xOut1 || widget == c_->xOut2 || widget == c_->xOut3;
        if (widget->window() == this && (logLine || !DisplaySettings.BalloonHints))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
