// The fix input dialog's form without a window: the key filters of the three fields, the checks of OK
// with the name already used, the starting texts, and storing the fix (the exact position of untouched
// coordinates, the new-fix template).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/Messages.h"
#include "fixdb/FixFile.h"
#include "mainwin/FixForm.h"
#include "operations/Operations.h"
#include "settings/DisplaySettings.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FixMaking.h"

namespace {

// Tests a fix form directly against a store, both of them members that gtest builds anew for each
// test. The key table needs only the static Key; the other tests open the form on a fix number,
// may replace field texts with SetText, then ask Check for the refused fields and, where a record
// is wanted, call Store. Check goes first because it is the step that reports bad input, as a list
// of field numbers or as an Error. DisplaySettings and NewFixTemplate live outside the fixture and
// must be set before Open, which fills the texts.
class FixForm : public CoreTest {
protected:
    TFixDB store;
    TFixForm form;
};

TEST_F(FixForm, KeyFilters) {
    struct Case {
        int field; // 1 name, 2 latitude, 3 longitude
        char32_t typed;
        FieldKey::Action what;
        char entered;
    };
    // One key can differ by field: 'd' enters 'D' in a name but the degree mark, a backslash, in a
    // latitude. Capitals that a field takes pass unchanged, while their lower-case forms are
    // replaced.
    const Case cases[] = {
        {1, U'w', FieldKey::Enter, 'W'},  {1, U'W', FieldKey::Pass, 0},
        {1, U'/', FieldKey::Pass, 0},     {1, U'1', FieldKey::Pass, 0},
        {1, U' ', FieldKey::Drop, 0},     {1, U'*', FieldKey::Drop, 0},
        {1, U'-', FieldKey::Drop, 0},     {1, U'+', FieldKey::Drop, 0},
        {1, U'd', FieldKey::Enter, 'D'},  {1, U'\u00B0', FieldKey::Drop, 0},
        {2, U'n', FieldKey::Enter, 'N'},  {2, U'S', FieldKey::Pass, 0},
        {2, U'E', FieldKey::Drop, 0},     {2, U'"', FieldKey::Pass, 0},
        {2, U'\'', FieldKey::Pass, 0},    {2, U'-', FieldKey::Pass, 0},
        {2, U'\\', FieldKey::Pass, 0},    {2, U'D', FieldKey::Enter, '\\'},
        {2, U'd', FieldKey::Enter, '\\'}, {2, U'\u00B0', FieldKey::Enter, '\\'},
        {3, U'w', FieldKey::Enter, 'W'},  {3, U'N', FieldKey::Drop, 0},
        {3, U'.', FieldKey::Pass, 0},     {3, U' ', FieldKey::Drop, 0},
        {3, U'x', FieldKey::Drop, 0},
    };
    for (const Case& c : cases) {
        const FieldKey key = TFixForm::Key(c.field, c.typed);
        EXPECT_EQ(key.What, c.what) << "field " << c.field << " char " << int(c.typed);
        // Only Enter carries a character; the 0 in the Pass and Drop rows is a filler and is not
        // compared.
        if (c.what == FieldKey::Enter) {
            EXPECT_EQ(key.Entered, c.entered) << "field " << c.field << " char " << int(c.typed);
        }
    }
}

TEST_F(FixForm, ChecksRefuseFieldsOrRaiseNameUsed) {
    struct Case {
        const char* name;
        std::vector<const char*> stored;
        int index; // the fix edited, 0 for a new fix
        std::string texts[3];
        std::vector<int> refused;
        bool used; // Error(msgNameUsed) raised
    };
    // In the DUP row the name also belongs to fix 1, so editing fix 2 is refused even though its
    // name is unchanged. In the 15-letter row the comparison has to use the 14 letters that would
    // be stored, ending in N, not the typed text ending in O.
    const Case cases[] = {
        {"all good", {"WAW"}, 0, {" ber/de ", "52\\31'N", "13\\24'E"}, {}, false},
        {"empty latitude", {}, 0, {"WAW", "", "21E"}, {2}, false},
        {"bad name and bad longitude", {}, 0, {"1WAW", "52N", "21X"}, {1, 3}, false},
        {"latitude letter in the longitude", {}, 0, {"WAW", "52N", "21N"}, {3}, false},
        {"a new fix of a stored name", {"WAW", "BER"}, 0, {"ber", "1N", "2E"}, {}, true},
        {"the name is checked before the coordinates", {"BER"}, 0, {"BER", "", ""}, {}, true},
        {"an edit keeping its own name", {"WAW", "BER"}, 2, {"BER", "1N", "2E"}, {}, false},
        {"an edit taking another's name", {"WAW", "BER"}, 2, {"WAW", "1N", "2E"}, {}, true},
        {"the second of two fixes of one name", {"DUP", "DUP"}, 2, {"DUP", "1N", "2E"}, {}, true},
        {"15 letters stored as 14 in the store",
         {"ABCDEFGHIJKLMN"},
         0,
         {"ABCDEFGHIJKLMNO", "1N", "2E"},
         {},
         true},
        {"an illegal name is not looked up", {"WAW"}, 0, {"WAW-1", "1N", "2E"}, {1}, false},
    };
    for (const Case& c : cases) {
        store.Clear();
        for (const char* name : c.stored)
            store.Add(MakeFix(name, 10, 10));
        // A new fix is opened one past the end: with WAW and BER stored, index 0 becomes position
        // 3, yet EditIndex must still report 0. The same form serves all rows, so Open must also
        // replace what the row before left.
        form.Open(store, c.index ? c.index : store.Count() + 1, c.index == 0);
        ASSERT_EQ(form.EditIndex(), c.index) << c.name;
        for (int k = 1; k <= 3; ++k)
            form.SetText(k, c.texts[k - 1]);
        // With a used name Check throws and returns no list, so the failure line is reached only
        // when nothing was thrown.
        if (c.used) {
            try {
                form.Check(store);
                ADD_FAILURE() << c.name << ": no Error";
            } catch (const Error& error) {
                EXPECT_EQ(error.Number(), msgNameUsed) << c.name;
            }
            continue;
        }
        EXPECT_EQ(form.Check(store), c.refused) << c.name;
    }
    // Reads what the last row left in the form, so a row added at the end of the table changes
    // this expectation.
    EXPECT_EQ(form.Entered().Name, "WAW-1"); // trimmed and upper-cased, even when refused
}

TEST_F(FixForm, UntouchedCoordinatesKeepTheExactPosition) {
    DisplaySettings.AngleFormat = 0; // the texts show rounded degrees
    store.Add(MakeFix("WAW/PL", 52.2296756789L, 21.0122287654L));
    // Copied before the edit. Reading the shown 52.2297 back would be off by about 0.000024
    // degrees, which the exact comparison below would catch.
    const Vector exact = store.At(1).Position;
    form.Open(store, 1, false);
    EXPECT_EQ(form.Text(1), "WAW/PL");
    EXPECT_EQ(form.Text(2), "52.2297\\N");
    EXPECT_EQ(form.Text(3), "21.0122\\E");
    form.SetText(1, "warszawa");
    ASSERT_TRUE(form.Check(store).empty());
    form.Store(store);
    EXPECT_EQ(store.At(1).Name, "WARSZAWA");
    EXPECT_EQ(store.At(1).Position, exact);

    // A changed coordinate is read from its text.
    form.Open(store, 1, false);
    // Only the latitude changes here; the longitude text stays as Open filled it.
    form.SetText(2, "10N");
    ASSERT_TRUE(form.Check(store).empty());
    form.Store(store);
    EXPECT_FALSE(store.At(1).Position == exact);
    EXPECT_EQ(store.Count(), 1);
}

TEST_F(FixForm, GroupHiddenFromTheNameText) {
    store.Add(MakeFix("WAW/PL", 52, 21));
    DisplaySettings.ShowGroup = false;
    form.Open(store, 1, false);
    EXPECT_EQ(form.Text(1), "WAW");
    ASSERT_TRUE(form.Check(store).empty());
    // The name, unlike a coordinate, is stored from its shown text, so the group PL is gone from
    // the record although nothing was typed.
    form.Store(store);
    EXPECT_EQ(store.At(1).Name, "WAW");
}

TEST_F(FixForm, TheTemplateAppendedStaysInsertedIsCleared) {
    store.Add(MakeFix("WAW", 52, 21));
    SetFix(VectorFromLatLon(0.9L, 0.3L), MidpointName, NewFixTemplate);
    // A copy is needed because the insertion below empties NewFixTemplate.
    const FixRecord offered = NewFixTemplate;

    // With one fix stored, position 2 appends. Position 1 further down inserts before an existing
    // fix, and that difference decides whether the template survives.
    form.Open(store, 2, true);
    EXPECT_EQ(form.Text(1), "MIDPOINT/NEW");
    ASSERT_TRUE(form.Check(store).empty());
    form.Store(store);
    EXPECT_EQ(store.Get(2), offered);
    EXPECT_EQ(NewFixTemplate, offered);

    // Without this the template's name would still be in the store and the next Check would raise
    // msgNameUsed.
    store.Delete(2);
    form.Open(store, 1, true);
    ASSERT_TRUE(form.Check(store).empty());
    form.Store(store);
    EXPECT_EQ(store.Get(1), offered);
    EXPECT_EQ(store.Count(), 2);
    EXPECT_EQ(NewFixTemplate, FixRecord{});
    form.Open(store, 1, true);
    // The joined text is empty only if all three fields are.
    EXPECT_EQ(form.Text(1) + form.Text(2) + form.Text(3), "");
}

} // namespace
