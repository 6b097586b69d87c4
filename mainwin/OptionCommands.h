#pragma once
// The Options menu of the main window: the setters that change a display setting together with its
// indicators (the status panels, the menu checks and the captions that carry a value), and the commands
// of the menu's items.

#include <QObject>
#include <cstdint>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class WinFixDB;
class WinLogDB;

class TOptionCommands : public QObject {
    Q_OBJECT

public:
    // What the commands show the settings on: the status panels and the menu's items.
    struct Parts {
        QLabel* xEllip;
        QLabel* xAng;
        QLabel* xUnits;
        QAction* mEllip;
        QAction* moCat;
        QMenu* mAngle;
        QAction* maDeg;
        QAction* maDMF;
        QAction* maDMS;
        QAction* maInf;
        QMenu* moPlus;
        QAction* mopNE;
        QAction* mopNW;
        QAction* mopSE;
        QAction* mopSW;
        QAction* moAccu;
        QMenu* mDist;
        QAction* muKm;
        QAction* muMi;
        QAction* muNmi;
        QAction* muDeg;
        QAction* moAzim;
        QMenu* mEllDist;
        QAction* mEllArc;
        QAction* mGeodesic;
        QAction* moSound;
        QAction* moHints;
    };

    // Binds the commands to the items. The store follows a change of the latitude definition and is shown
    // again after a change of the angle format or the accuracy; the log's "&Next Fix" is disabled by the
    // settings that end a chain of distances. parts, fixes and log outlive the commands.
    TOptionCommands(const Parts& parts, WinFixDB& fixes, WinLogDB& log);

    // Each setter stores the setting in DisplaySettings and brings its indicators in line. Codes are 0 to 3.
    void SetAngleFormat(uint8_t code);
    void SetDistanceUnit(uint8_t code); // code 3 (degrees) also disables "&Next Fix"
    void SetPlusQuadrant(uint8_t code);
    void SetHighAccuracy(bool on);
    void SetBalloonHints(bool on); // the hints of the window and its controls
    void SetSound(bool on);

    // Every indicator, from DisplaySettings.
    void ShowIndicators();

private:
    // The indicators of each setting that has more than a check.
    void ShowAngleFormat();
    void ShowDistanceUnit();
    void ShowPlusQuadrant();
    void ShowEllipticLatitude();
    void ShowEllipticDistances();

    void mEllipClick();
    void moCatClick();
    void AngleItemClick(QAction* item);
    void PlusItemClick(QAction* item);
    void moAccuClick();
    void UnitItemClick(QAction* item);
    void moAzimClick();
    void mEllArcClick();
    void mGeodesicClick();
    void moSoundClick();
    void moHintsClick();

    Parts p_;
    WinFixDB& fixDB_;
    WinLogDB& logDB_;
    // The one-of-several groups of the menu.
    QActionGroup* angleGroup_;
    QActionGroup* plusGroup_;
    QActionGroup* unitGroup_;
};
