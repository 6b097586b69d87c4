/*
 * Carries one fix from the store through three text fields and back. Open must come first: it sets
 * the working record, the index and the texts that Check and Store rely on. Key filters typing,
 * and SetText holds what the fields contain. Check fills the entered record and Store combines it
 * with the working one, so Store is valid only after a Check that returned no refused field.
 */
#include "mainwin/FixForm.h"

#include <string_view>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "coordtext/StringRoutines.h"
#include "feedback/Messages.h"
#include "fixdb/FixDB.h"
#include "fixdb/FixFile.h"
#include "geodesy/Coordinates.h"
#include "operations/Operations.h"

namespace {

// The keys a field lets through once a to z are upper-cased and, in the coordinate fields, the degree
// sign and "D" have become the degree mark "\".
constexpr std::string_view LatitudeKeys = "\"'+-.0123456789NS\\";
constexpr std::string_view LongitudeKeys = "\"'+-.0123456789EW\\";

} // namespace

void TFixForm::Open(const TFixDB& store, int index, bool isNew) {
    index_ = index;
    isNew_ = isNew;
    if (isNew || index > store.Count()) {
        working_ = NewFixTemplate;
        // No fix has index 0, so for a new fix Check treats every name found in the store as
        // taken.
        editIndex_ = 0;
    } else {
        working_ = store.Get(index);
        editIndex_ = index;
    }

    // An entry that holds no coordinates shows empty coordinate fields rather than a made-up position.
    std::string nameText = DisplayName(working_);
    std::string latText;
    std::string lonText;
    if (!nameText.empty() && working_.Valid) {
        std::string coords = CoordText(working_, true);
        NormalizeBlanks(coords, false);
        // Latitude and longitude are split at the first blank. Without one, substr takes the whole
        // text as latitude and longitude stays empty.
        const std::size_t blank = coords.find(' ');
        latText = coords.substr(0, blank);
        if (blank != std::string::npos)
            lonText = coords.substr(blank + 1);
    }
    SetText(NameField, std::move(nameText));
    SetText(LatitudeField, std::move(latText));
    SetText(LongitudeField, std::move(lonText));
    // Read back after SetText, so that a text cut to length still compares equal in Store when
    // nobody has changed it.
    shownLat_ = Text(LatitudeField);
    shownLon_ = Text(LongitudeField);
}

void TFixForm::SetText(int field, std::string text) {
    if (text.size() > FixNameLength)
        text.resize(FixNameLength);
    texts_[static_cast<std::size_t>(field - 1)] = std::move(text);
}

// In the latitude field "N" passes, "n" is entered as "N", and "e" is dropped because "E" is not
// among its keys.
FieldKey TFixForm::Key(int field, char32_t typed) {
    char32_t c = typed < 128 ? static_cast<char32_t>(UpperAscii(static_cast<char>(typed))) : typed;
    if (field != NameField)
        c = AngleKeyChar(c);
    const std::string_view keys = field == NameField       ? LegalNameChars
                                  : field == LatitudeField ? LatitudeKeys
                                                           : LongitudeKeys;
    // The range test must precede the cast: U+0141 narrowed to a char would become 0x41 and pass
    // as "A".
    if (c > 127 || keys.find(static_cast<char>(c)) == std::string_view::npos)
        return {FieldKey::Drop};
    if (c == typed)
        return {FieldKey::Pass};
    return {FieldKey::Enter, static_cast<char>(c)};
}

std::vector<int> TFixForm::Check(const TFixDB& store) {
    std::string name = Text(NameField);
    const bool nameOK = IsLegalFixName(name);
    entered_.Name = name;
    if (nameOK) {
        // The name as typed, and as it will be stored (a legal name may still be shortened).
        std::string stored = name;
        NormalizeFixName(stored);
        int used = store.IndexOfName(name);
        if (used == 0)
            used = store.IndexOfName(stored);
        // When fix 4 is edited, a hit at 4 is its own name and is allowed; a hit at 2 raises.
        if (used != 0 && used != editIndex_)
            throw Error(msgNameUsed);
    }
    // Both angles are parsed before anything is reported, so one call returns all the refused
    // fields.
    const auto lat = ParseAngle(Text(LatitudeField), false);
    const auto lon = ParseAngle(Text(LongitudeField), true);
    std::vector<int> refused;
    if (!nameOK)
        refused.push_back(NameField);
    if (!lat)
        refused.push_back(LatitudeField);
    if (!lon)
        refused.push_back(LongitudeField);
    // Dereferencing lat and lon is allowed only here, where both are known to hold a value;
    // otherwise Position keeps its earlier value.
    if (refused.empty())
        entered_.Position = VectorFromLatLon(*lat, *lon);
    return refused;
}

void TFixForm::Store(TFixDB& store) {
    // Displayed text has limited precision, so parsing it again could shift a fix that was only
    // renamed.
    const bool untouched =
        Text(LatitudeField) == shownLat_ && Text(LongitudeField) == shownLon_ && working_.Valid;
    FixRecord record = working_;
    SetFix(untouched ? working_.Position : entered_.Position, entered_.Name, record);
    // Tested before isNew_: with 5 fixes, index 6 is added at the end, while a new fix at index 3
    // is inserted.
    if (store.Count() < index_) {
        store.Add(record);
    } else if (isNew_) {
        store.Insert(record, index_);
        // Reached only after Insert succeeds, so a failure keeps the template for another try.
        ClearFixRecord(NewFixTemplate);
    } else {
        store.Put(record, index_);
    }
}
