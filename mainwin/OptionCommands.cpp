// The Options menu of the main window: the setters that change a display setting together with its
// indicators (status panels, menu checks, captions that carry a value), and the menu's commands.

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QLabel>
#include <QMenu>

#include "feedback/D_Erdisp.h"
#include "geodesy/Coordinates.h"
#include "mainwin/Tc_Main.h"
#include "mainwin/WinFixDB.h"
#include "settings/DisplaySettings.h"

namespace {

// Texts of the indicators, indexed by the setting's code.
constexpr const char* AngleTexts[] = {"Deg", "DMF", "DMS", "Inf"};
constexpr const char* UnitTexts[] = {"km", "mi", "nm", "deg"};
constexpr const char* QuadrantTexts[] = {"NE", "NW", "SE", "SW"};

// The text for a code, or "?" for a code outside 0..3 (the status file's reader keeps the codes valid).
const char* CodeText(const char* const (&texts)[4], unsigned code) {
    return code < 4 ? texts[code] : "?";
}

// Checks the one item of a group whose tag is code.
void CheckTagged(QActionGroup* group, unsigned code) {
    for (QAction* item : group->actions())
        item->setChecked(item->property("tag").toUInt() == code);
}

uint8_t TagOf(const QAction* item) {
    return static_cast<uint8_t>(item->property("tag").toUInt());
}

// A one-of-several group of menu items, shown with radio marks.
QActionGroup* RadioGroup(QObject* owner, std::initializer_list<QAction*> items) {
    auto* group = new QActionGroup(owner);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* item : items)
        group->addAction(item);
    return group;
}

} // namespace

void TMain::ConnectOptionCommands() {
    angleGroup_ = RadioGroup(this, {maDeg, maDMF, maDMS, maInf});
    plusGroup_ = RadioGroup(this, {mopNE, mopNW, mopSE, mopSW});
    unitGroup_ = RadioGroup(this, {muKm, muMi, muNmi, muDeg});
    connect(angleGroup_, &QActionGroup::triggered, this, &TMain::AngleItemClick);
    connect(plusGroup_, &QActionGroup::triggered, this, &TMain::PlusItemClick);
    connect(unitGroup_, &QActionGroup::triggered, this, &TMain::UnitItemClick);

    connect(mEllip, &QAction::triggered, this, &TMain::mEllipClick);
    connect(moCat, &QAction::triggered, this, &TMain::moCatClick);
    connect(moAccu, &QAction::triggered, this, &TMain::moAccuClick);
    connect(moAzim, &QAction::triggered, this, &TMain::moAzimClick);
    connect(mEllArc, &QAction::triggered, this, &TMain::mEllArcClick);
    connect(mGeodesic, &QAction::triggered, this, &TMain::mGeodesicClick);
    connect(moSound, &QAction::triggered, this, &TMain::moSoundClick);
    connect(moHints, &QAction::triggered, this, &TMain::moHintsClick);
}

void TMain::ShowIndicators() {
    const auto& s = DisplaySettings;
    ShowEllipticLatitude();
    moCat->setChecked(s.ShowGroup);
    ShowAngleFormat();
    ShowPlusQuadrant();
    moAccu->setChecked(s.HighAccuracy);
    ShowDistanceUnit();
    moAzim->setChecked(s.AzimuthFullCircle);
    ShowEllipticDistances();
    moSound->setChecked(s.SoundOn);
    moHints->setChecked(s.BalloonHints);
}

void TMain::ShowAngleFormat() {
    const char* text = CodeText(AngleTexts, DisplaySettings.AngleFormat);
    xAng->setText(text);
    mAngle->setTitle(QString("&Angle Format: ") + text);
    CheckTagged(angleGroup_, DisplaySettings.AngleFormat);
}

void TMain::ShowDistanceUnit() {
    const char* text = CodeText(UnitTexts, DisplaySettings.DistanceUnit);
    xUnits->setText(text);
    mDist->setTitle(QString("Distance &Units: ") + text);
    CheckTagged(unitGroup_, DisplaySettings.DistanceUnit);
}

void TMain::ShowPlusQuadrant() {
    moPlus->setTitle(QString("&Plus coordinates: ") + CodeText(QuadrantTexts, DisplaySettings.PlusQuadrant));
    CheckTagged(plusGroup_, DisplaySettings.PlusQuadrant);
}

void TMain::ShowEllipticLatitude() {
    xEllip->setText(DisplaySettings.EllipticLatitude ? "Ellipsoid" : "Spherical");
    mEllip->setChecked(DisplaySettings.EllipticLatitude);
}

void TMain::ShowEllipticDistances() {
    const auto& s = DisplaySettings;
    mEllArc->setChecked(s.EllipticArc);
    mGeodesic->setChecked(s.GeodesicLine);
    mEllDist->menuAction()->setChecked(s.EllipticArc || s.GeodesicLine);
}

void TMain::SetAngleFormat(uint8_t code) {
    DisplaySettings.AngleFormat = code;
    ShowAngleFormat();
}

void TMain::SetDistanceUnit(uint8_t code) {
    DisplaySettings.DistanceUnit = code;
    ShowDistanceUnit();
    // A chain of distances cannot go on in degrees of arc; another unit leaves the button as it is.
    if (code == 3)
        logDB_.SetNextFixEnabled(false);
}

void TMain::SetPlusQuadrant(uint8_t code) {
    DisplaySettings.PlusQuadrant = code;
    ShowPlusQuadrant();
}

void TMain::SetHighAccuracy(bool on) {
    DisplaySettings.HighAccuracy = on;
    moAccu->setChecked(on);
}

void TMain::SetBalloonHints(bool on) {
    // The event filter holds back every hint of the window while the setting is off.
    DisplaySettings.BalloonHints = on;
    moHints->setChecked(on);
}

void TMain::SetSound(bool on) {
    DisplaySettings.SoundOn = on;
    moSound->setChecked(on);
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const bool logLine = widget == xOut1 || widget == xOut2 || widget == xOut3;
        if (widget->window() == this && (logLine || !DisplaySettings.BalloonHints))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMain::mEllipClick() {
    DisplaySettings.EllipticLatitude = !DisplaySettings.EllipticLatitude;
    ShowEllipticLatitude();
    logDB_.SetNextFixEnabled(false);
    // Every fix keeps the latitude and longitude numbers the user knows, read under the new definition.
    // An entry without coordinates has none to keep. The list shows the same numbers and stays as it is.
    fixDB_->ListUpdatesEnabled = false;
    try {
        for (int i = 1; i <= fixDB_->Count(); ++i) {
            FixRecord record = fixDB_->Get(i);
            if (!record.Valid)
                continue;
            ReinterpretLatitude(record.Position);
            fixDB_->Put(record, i);
        }
    } catch (const std::exception& failure) {
        fixDB_->ListUpdatesEnabled = true;
        DisplayError(failure);
        return;
    }
    fixDB_->ListUpdatesEnabled = true;
}

void TMain::moCatClick() {
    DisplaySettings.ShowGroup = !DisplaySettings.ShowGroup;
    moCat->setChecked(DisplaySettings.ShowGroup);
}

void TMain::AngleItemClick(QAction* item) {
    SetAngleFormat(TagOf(item));
    fixDB_->RefreshFixList(0);
}

void TMain::PlusItemClick(QAction* item) {
    SetPlusQuadrant(TagOf(item));
}

void TMain::moAccuClick() {
    SetHighAccuracy(!DisplaySettings.HighAccuracy);
    fixDB_->RefreshFixList(0);
}

void TMain::UnitItemClick(QAction* item) {
    SetDistanceUnit(TagOf(item));
}

void TMain::moAzimClick() {
    DisplaySettings.AzimuthFullCircle = !DisplaySettings.AzimuthFullCircle;
    moAzim->setChecked(DisplaySettings.AzimuthFullCircle);
}

void TMain::mEllArcClick() {
    DisplaySettings.EllipticArc = !DisplaySettings.EllipticArc;
    ShowEllipticDistances();
    logDB_.SetNextFixEnabled(false);
}

void TMain::mGeodesicClick() {
    DisplaySettings.GeodesicLine = !DisplaySettings.GeodesicLine;
    ShowEllipticDistances();
    logDB_.SetNextFixEnabled(false);
}

void TMain::moSoundClick() {
    SetSound(!DisplaySettings.SoundOn);
}

void TMain::moHintsClick() {
    SetBalloonHints(!DisplaySettings.BalloonHints);
}
