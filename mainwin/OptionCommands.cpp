/*
 * Turns clicks on the option items into changes of the global DisplaySettings and keeps labels,
 * captions and check marks in step with it. A click handler flips a flag or takes a code from the
 * item's tag, stores it and then updates the indicators from the stored value. The public setters
 * do the same without a click, which is how loading a status file uses them. Some changes reach
 * further: they rebuild the fix list, rewrite the latitudes in the store or disable the log's
 * next-fix command.
 */
#include "mainwin/OptionCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>

#include "feedback/D_Erdisp.h"
#include "geodesy/Coordinates.h"
#include "mainwin/WinFixDB.h"
#include "operations/LogList.h"
#include "settings/DisplaySettings.h"

namespace {

// Texts of the indicators, indexed by the setting's code.
constexpr const char* AngleTexts[] = {"Deg", "DMF", "DMS", "Inf"};
// The position is the stored code, so reordering the texts would change what saved settings show.
// Code 3, "deg", is also the one SetDistanceUnit tests for.
constexpr const char* UnitTexts[] = {"km", "mi", "nm", "deg"};
constexpr const char* QuadrantTexts[] = {"NE", "NW", "SE", "SW"};

// The text for a code, or "?" for a code outside 0..3 (the status file's reader keeps the codes valid).
const char* CodeText(const char* const (&texts)[4], unsigned code) {
    return code < 4 ? texts[code] : "?";
}

// Checks the one item of a group whose tag is code.
void CheckTagged(QActionGroup* group, unsigned code) {
    // The tag decides, not the item's place in the group. An item without the property reads as 0
    // and would pass for code 0. setChecked does not emit triggered, so the click handlers do not
    // run again from here.
    for (QAction* item : group->actions())
        item->setChecked(item->property("tag").toUInt() == code);
}

uint8_t TagOf(const QAction* item) {
    return static_cast<uint8_t>(item->property("tag").toUInt());
}

// A one-of-several group of menu items, shown with radio marks.
QActionGroup* RadioGroup(QObject* owner, std::initializer_list<QAction*> items) {
    // The group is a child of owner, so Qt deletes it together with the owner.
    auto* group = new QActionGroup(owner);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* item : items)
        group->addAction(item);
    return group;
}

} // namespace

TOptionCommands::TOptionCommands(const Parts& parts, WinFixDB& fixes, WinLogDB& log)
    : p_(parts), fixDB_(fixes), logDB_(log) {
    angleGroup_ = RadioGroup(this, {p_.maDeg, p_.maDMF, p_.maDMS, p_.maInf});
    plusGroup_ = RadioGroup(this, {p_.mopNE, p_.mopNW, p_.mopSE, p_.mopSW});
    unitGroup_ = RadioGroup(this, {p_.muKm, p_.muMi, p_.muNmi, p_.muDeg});
    // One connection serves a whole group: the signal hands over the clicked item, and its tag
    // tells the handler which code was chosen.
    connect(angleGroup_, &QActionGroup::triggered, this, &TOptionCommands::AngleItemClick);
    connect(plusGroup_, &QActionGroup::triggered, this, &TOptionCommands::PlusItemClick);
    connect(unitGroup_, &QActionGroup::triggered, this, &TOptionCommands::UnitItemClick);

    connect(p_.mEllip, &QAction::triggered, this, &TOptionCommands::mEllipClick);
    connect(p_.moCat, &QAction::triggered, this, &TOptionCommands::moCatClick);
    connect(p_.moAccu, &QAction::triggered, this, &TOptionCommands::moAccuClick);
    connect(p_.moAzim, &QAction::triggered, this, &TOptionCommands::moAzimClick);
    connect(p_.mEllArc, &QAction::triggered, this, &TOptionCommands::mEllArcClick);
    connect(p_.mGeodesic, &QAction::triggered, this, &TOptionCommands::mGeodesicClick);
    connect(p_.moSound, &QAction::triggered, this, &TOptionCommands::moSoundClick);
    connect(p_.moHints, &QAction::triggered, this, &TOptionCommands::moHintsClick);
}

// Changes no setting and touches neither store nor log, so it may follow any direct write to
// DisplaySettings, as it does at the end of loading a status.
void TOptionCommands::ShowIndicators() {
    const auto& s = DisplaySettings;
    ShowEllipticLatitude();
    p_.moCat->setChecked(s.ShowGroup);
    ShowAngleFormat();
    ShowPlusQuadrant();
    p_.moAccu->setChecked(s.HighAccuracy);
    ShowDistanceUnit();
    p_.moAzim->setChecked(s.AzimuthFullCircle);
    ShowEllipticDistances();
    p_.moSound->setChecked(s.SoundOn);
    p_.moHints->setChecked(s.BalloonHints);
}

void TOptionCommands::ShowAngleFormat() {
    const char* text = CodeText(AngleTexts, DisplaySettings.AngleFormat);
    p_.xAng->setText(text);
    // The value is part of the caption: code 2 gives "&Angle Format: DMS". The ampersand marks the
    // shortcut letter.
    p_.mAngle->setTitle(QString("&Angle Format: ") + text);
    CheckTagged(angleGroup_, DisplaySettings.AngleFormat);
}

void TOptionCommands::ShowDistanceUnit() {
    const char* text = CodeText(UnitTexts, DisplaySettings.DistanceUnit);
    p_.xUnits->setText(text);
    p_.mDist->setTitle(QString("Distance &Units: ") + text);
    CheckTagged(unitGroup_, DisplaySettings.DistanceUnit);
}

void TOptionCommands::ShowPlusQuadrant() {
    p_.moPlus->setTitle(QString("&Plus coordinates: ") +
                        CodeText(QuadrantTexts, DisplaySettings.PlusQuadrant));
    CheckTagged(plusGroup_, DisplaySettings.PlusQuadrant);
}

void TOptionCommands::ShowEllipticLatitude() {
    p_.xEllip->setText(DisplaySettings.EllipticLatitude ? "Ellipsoid" : "Spherical");
    p_.mEllip->setChecked(DisplaySettings.EllipticLatitude);
}

void TOptionCommands::ShowEllipticDistances() {
    const auto& s = DisplaySettings;
    p_.mEllArc->setChecked(s.EllipticArc);
    p_.mGeodesic->setChecked(s.GeodesicLine);
    // The submenu's own entry sums up its two items: with the arc off and the geodesic on it is
    // set, and it clears only when both are off.
    p_.mEllDist->menuAction()->setChecked(s.EllipticArc || s.GeodesicLine);
}

// The code is stored before the indicators are shown, because ShowAngleFormat reads it back from
// DisplaySettings. It is not checked here: a 4 would show "?" and leave the whole group unchecked.
// The fix list is left to the caller, so a load can rebuild it once at its end.
void TOptionCommands::SetAngleFormat(uint8_t code) {
    DisplaySettings.AngleFormat = code;
    ShowAngleFormat();
}

void TOptionCommands::SetDistanceUnit(uint8_t code) {
    DisplaySettings.DistanceUnit = code;
    ShowDistanceUnit();
    // A chain of distances cannot go on in degrees of arc; another unit leaves the button as it is.
    if (code == 3)
        logDB_.SetNextFixEnabled(false);
}

void TOptionCommands::SetPlusQuadrant(uint8_t code) {
    DisplaySettings.PlusQuadrant = code;
    ShowPlusQuadrant();
}

void TOptionCommands::SetHighAccuracy(bool on) {
    DisplaySettings.HighAccuracy = on;
    p_.moAccu->setChecked(on);
}

void TOptionCommands::SetBalloonHints(bool on) {
    // The event filter holds back every hint of the window while the setting is off.
    DisplaySettings.BalloonHints = on;
    p_.moHints->setChecked(on);
}

void TOptionCommands::SetSound(bool on) {
    DisplaySettings.SoundOn = on;
    p_.moSound->setChecked(on);
}

void TOptionCommands::mEllipClick() {
    // Flipped before the loop, so that ReinterpretLatitude runs with the new definition already in
    // force.
    DisplaySettings.EllipticLatitude = !DisplaySettings.EllipticLatitude;
    ShowEllipticLatitude();
    logDB_.SetNextFixEnabled(false);
    // Every fix keeps the latitude and longitude numbers the user knows, read under the new definition.
    // An entry without coordinates has none to keep. The list shows the same numbers and stays as it is.
    fixDB_.ListUpdatesEnabled = false;
    try {
        // Entries are numbered from 1 to Count() inclusive. Each record is a local copy, so the
        // new position reaches the store only through Put under the same number.
        for (int i = 1; i <= fixDB_.Count(); ++i) {
            FixRecord record = fixDB_.Get(i);
            if (!record.Valid)
                continue;
            ReinterpretLatitude(record.Position);
            fixDB_.Put(record, i);
        }
    } catch (const std::exception& failure) {
        // Updates go on again before the error is shown; otherwise later changes to the store
        // would no longer reach the list.
        fixDB_.ListUpdatesEnabled = true;
        DisplayError(failure);
        return;
    }
    fixDB_.ListUpdatesEnabled = true;
}

void TOptionCommands::moCatClick() {
    DisplaySettings.ShowGroup = !DisplaySettings.ShowGroup;
    p_.moCat->setChecked(DisplaySettings.ShowGroup);
}

void TOptionCommands::AngleItemClick(QAction* item) {
    SetAngleFormat(TagOf(item));
    // The list shows coordinates in the chosen format, so its lines must be built again after the
    // setting has changed.
    fixDB_.RefreshFixList(0);
}

void TOptionCommands::PlusItemClick(QAction* item) {
    SetPlusQuadrant(TagOf(item));
}

void TOptionCommands::moAccuClick() {
    SetHighAccuracy(!DisplaySettings.HighAccuracy);
    fixDB_.RefreshFixList(0);
}

void TOptionCommands::UnitItemClick(QAction* item) {
    // The next-fix rule sits in the setter, so a status file that brings in code 3 disables the
    // command just as a click does.
    SetDistanceUnit(TagOf(item));
}

void TOptionCommands::moAzimClick() {
    DisplaySettings.AzimuthFullCircle = !DisplaySettings.AzimuthFullCircle;
    p_.moAzim->setChecked(DisplaySettings.AzimuthFullCircle);
}

void TOptionCommands::mEllArcClick() {
    // The arc and the geodesic are independent flags, so both may be on. Switching either one, on
    // or off, ends the chain of distances.
    DisplaySettings.EllipticArc = !DisplaySettings.EllipticArc;
    ShowEllipticDistances();
    logDB_.SetNextFixEnabled(false);
}

void TOptionCommands::mGeodesicClick() {
    DisplaySettings.GeodesicLine = !DisplaySettings.GeodesicLine;
    ShowEllipticDistances();
    logDB_.SetNextFixEnabled(false);
}

void TOptionCommands::moSoundClick() {
    SetSound(!DisplaySettings.SoundOn);
}

void TOptionCommands::moHintsClick() {
    SetBalloonHints(!DisplaySettings.BalloonHints);
}
