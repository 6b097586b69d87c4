#pragma once
// "Show &Map" (F9) of the Data menu: the map window of the fixes and of the log record on display, made on
// first use beside the main window and kept in step with the fix list's selection (both ways), every
// change of the fix store and the record on display.

#include <QObject>

class QAction;
class QWidget;
class TFixListView;
class TMapWin;
class WinFixDB;
class WinLogDB;

class TMapCommand : public QObject {
    Q_OBJECT

public:
    struct Parts {
        QAction* mMap;
        TFixListView* xList; // whose selection the map follows
    };

    // Binds the command; the map window is window's (placed beside it), drawn from fixes and log. All of
    // them outlive the command, which closes the map window when it goes.
    TMapCommand(const Parts& parts, QWidget* window, WinFixDB& fixes, const WinLogDB& log);
    ~TMapCommand() override;

    // The map window once "Show &Map" has made it, else nullptr.
    TMapWin* MapWindow() const { return map_; }

    // The map, when made, draws the geometry of the record on display (none for records without one).
    void ShowRecord();
    // The map, when made, redraws the fixes of the store; after every change of the store.
    void Refresh();

private:
    // Opens the map window, made on first use.
    void mMapClick();
    // The map window, bound to the list, the store and the log, looking at the record's geometry or else
    // at the selected fix.
    TMapWin* MakeMap();

    TFixListView* xList_;
    QWidget* window_;
    WinFixDB& fixDB_;
    const WinLogDB& logDB_;
    TMapWin* map_ = nullptr;
};
