#pragma once
// TFixForm, the logic of the fix input dialog (Tc_FixIn's TFixInp is the view over it): the texts a fix
// starts from, the key filters of the three fields, the checks of OK and the storing of the fix. Plain
// C++ of the main window's core side (mainwin/, below the windows): tests drive it without a window.
//
// Fields: 1 the name, 2 the latitude, 3 the longitude. Texts are the core's Latin-1 bytes, at most
// FixNameLength (15) characters.

#include <array>
#include <string>
#include <vector>

#include "coordtext/FieldKey.h"
#include "coordtext/FixRecord.h"

class TFixDB;

class TFixForm {
public:
    static constexpr int FieldCount = 3;
    static constexpr int NameField = 1;
    static constexpr int LatitudeField = 2;
    static constexpr int LongitudeField = 3;

    // Starts the input of fix index (1..Count + 1) of store. A new fix (isNew, or any index above Count)
    // starts from NewFixTemplate with EditIndex 0, an edit from the fix itself with EditIndex = index.
    // The texts: empty when the fix's DisplayName is; otherwise the DisplayName (ShowGroup decides) and,
    // for a valid fix, its coordinates in the current angle format at full accuracy, whatever
    // HighAccuracy says. A fix without coordinates starts with empty coordinate texts.
    void Open(const TFixDB& store, int index, bool isNew);

    // The text of field 1..3; a longer text is cut to FixNameLength.
    const std::string& Text(int field) const { return texts_[static_cast<std::size_t>(field - 1)]; }
    void SetText(int field, std::string text);

    // What field does with a typed printable character (control keys are the edit's own). Letters are
    // upper-cased; in the coordinate fields the degree sign and "D" enter the degree mark "\". The name
    // field takes LegalNameChars; the latitude field digits, "+ - . ' \"", "\" and N, S; the longitude
    // field (and any other number) the same with E, W. Everything else is dropped.
    static FieldKey Key(int field, char32_t typed);

    // The checks of OK. The name must pass IsLegalFixName (trimmed and upper-cased, it becomes
    // Entered().Name whatever the outcome); the coordinates must pass ParseAngle. A legal name that
    // another fix of the store holds, as typed or as it would be stored, raises Error(msgNameUsed)
    // before the coordinates are read; the fix being edited may keep its own. Returns the refused fields
    // in field order; when none is, Entered().Position is the position the texts give.
    std::vector<int> Check(const TFixDB& store);

    // After a Check that refused nothing: stores the fix. Coordinate texts left as Open made them keep
    // the exact position of the fix or the template. An index above the store's Count appends with Add
    // (NewFixTemplate stays); a new fix is inserted at index with Insert and NewFixTemplate cleared; an
    // edit overwrites fix index with Put. Failures of the store are raised.
    void Store(TFixDB& store);

    // The fix being edited (1..Count), 0 while a new fix is entered.
    int EditIndex() const { return editIndex_; }
    // The fix as Open found it.
    const FixRecord& Working() const { return working_; }
    // The checked input of the last Check: its Name as typed (trimmed, upper case) and Position.
    const FixRecord& Entered() const { return entered_; }

private:
    std::array<std::string, FieldCount> texts_;
    std::string shownLat_;
    std::string shownLon_;
    FixRecord working_;
    FixRecord entered_;
    int index_ = 0;
    bool isNew_ = false;
    int editIndex_ = 0;
};
