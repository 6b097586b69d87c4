#include "mainwin/MapCommand.h"

#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QScreen>

#include "feedback/FirstUse.h"
#include "mainwin/FixList.h"
#include "mainwin/ProgramDirectory.h"
#include "mainwin/WinFixDB.h"
#include "mainwin/WindowPlacement.h"
#include "map/Coastlines.h"
#include "map/Tc_Map.h"
#include "map/Tc_MapView.h"
#include "operations/LogList.h"

namespace {

// The map window beside the main window is not made narrower than this (frame pixels): the row of its
// controls and a globe worth looking at.
constexpr int NarrowestMapBeside = 480;

WindowRect RectOf(const QRect& r) {
    return WindowRect{r.left(), r.top(), r.width(), r.height()};
}

// Opens the map window beside the main window, where the screen has room; else on the screen.
void PlaceMapWindow(QWidget* map, const QWidget* main) {
    // The map has no frame before it is first shown: it is taken to get one like the main window's.
    const QRect mainFrame = main->frameGeometry(), mainClient = main->geometry();
    const QMargins frame(mainClient.left() - mainFrame.left(), mainClient.top() - mainFrame.top(),
                         mainFrame.right() - mainClient.right(), mainFrame.bottom() - mainClient.bottom());
    const QSize size = map->size().grownBy(frame);
    const QScreen* screen = main->screen();
    const QRect area = screen ? screen->availableGeometry() : mainFrame;
    const WindowRect placed =
        PlaceBeside(RectOf(area), RectOf(mainFrame), size.width(), size.height(), NarrowestMapBeside);
    map->resize(QSize(placed.Width, placed.Height).shrunkBy(frame));
    map->move(placed.Left, placed.Top);
}

// The record on display, or none.
void ShowRecordOn(TMapView* view, const WinLogDB& log) {
    const int n = log.CurLine();
    view->SetGeometry(n > 0 ? log.Geometry(n) : nullptr);
}

} // namespace

TMapCommand::TMapCommand(const Parts& parts, QWidget* window, WinFixDB& fixes, const WinLogDB& log)
    : xList_(parts.xList), window_(window), fixDB_(fixes), logDB_(log) {
    connect(parts.mMap, &QAction::triggered, this, &TMapCommand::mMapClick);
}

TMapCommand::~TMapCommand() {
    delete map_;
}

void TMapCommand::mMapClick() {
    TMapWin& map = MadeOnFirstUse(map_, [this] { return MakeMap(); });
    map.show();
    map.raise();
    map.activateWindow();
}

TMapWin* TMapCommand::MakeMap() {
    const QString coast =
        ProgramFilesFolder(QCoreApplication::applicationFilePath()) + QString::fromLatin1(CoastlineFileName);
    auto* map = new TMapWin(LocalName(coast), window_);
    PlaceMapWindow(map, window_);
    TMapView* view = map->View();
    view->SetFixes(&fixDB_);
    // The selection both ways. The list moves its selection with its current line.
    const auto follow = [this, view] { view->SetSelected(fixDB_.SelectedFix()); };
    connect(xList_->selectionModel(), &QItemSelectionModel::selectionChanged, view, follow);
    connect(view, &TMapView::FixClicked, this, [this](int index) { fixDB_.SelectLine(index); });
    follow();
    ShowRecordOn(view, logDB_);
    // At first the map looks at the record's geometry, or else at the selected fix.
    const int record = logDB_.CurLine();
    if (record == 0 || !logDB_.Geometry(record))
        if (const int selected = fixDB_.SelectedFix(); selected > 0)
            view->CentreOn(ToDirection(fixDB_.At(selected).Position));
    return map;
}

void TMapCommand::ShowRecord() {
    if (map_)
        ShowRecordOn(map_->View(), logDB_);
}

void TMapCommand::Refresh() {
    if (map_)
        map_->View()->Refresh();
}
