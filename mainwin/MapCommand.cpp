// The map command of the Data menu: the map window, made on first use and kept in step with the fix
// list's selection, every change of the fix store and the log record on display.
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QScreen>

#include "mainwin/ProgramDirectory.h"
#include "mainwin/Tc_Main.h"
#include "mainwin/WindowPlacement.h"
#include "map/Coastlines.h"
#include "map/Tc_Map.h"
#include "map/Tc_MapView.h"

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

} // namespace

void TMain::mMapClick() {
    if (!map_) {
        const QString coast = ProgramFilesFolder(QCoreApplication::applicationFilePath()) +
                              QString::fromLatin1(CoastlineFileName);
        map_ = new TMapWin(LocalName(coast), this);
        PlaceMapWindow(map_, this);
        TMapView* view = map_->View();
        view->SetFixes(fixDB_.get());
        // The selection both ways. The list moves its selection with its current line.
        const auto follow = [this] { map_->View()->SetSelected(fixDB_->SelectedFix()); };
        connect(xList->selectionModel(), &QItemSelectionModel::selectionChanged, view, follow);
        connect(view, &TMapView::FixClicked, this, [this](int index) { fixDB_->SelectLine(index); });
        follow();
        ShowRecordOnMap();
        // At first the map looks at the record's geometry, or else at the selected fix.
        const int record = logDB_.CurLine();
        if (record == 0 || !logDB_.Geometry(record))
            if (const int selected = fixDB_->SelectedFix(); selected > 0)
                view->CentreOn(ToDirection(fixDB_->At(selected).Position));
    }
    map_->show();
    map_->raise();
    map_->activateWindow();
}

void TMain::ShowRecordOnMap() {
    if (!map_)
        return;
    const int n = logDB_.CurLine();
    map_->View()->SetGeometry(n > 0 ? logDB_.Geometry(n) : nullptr);
}

void TMain::RefreshMap() {
    if (map_)
        map_->View()->Refresh();
}
