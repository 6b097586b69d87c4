// The operation input panel's form without a window: the table of questions, the key filters, the
// completion cycling through the store, the checks of OK with the operands they build, and each
// question's memory.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "operations/OperandForm.h"
#include "settings/DisplaySettings.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FixMaking.h"

namespace {

// Gives each test a fresh form and store, so no test sees texts confirmed by another. The tests
// follow the panel's order of calls: Open picks the question, SetText or Type fills the fields,
// Check looks the names up in fixes, and Confirm hands over the operands.
class OperandForm : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The order matters: the expected operands are these positions counted from 1, so PARIS is
        // 1, PARMA 2, OSLO 3 and WAW/PL 4. PARIS standing before PARMA also fixes which one a
        // completion of "PAR" offers first.
        AddNamed(fixes, {"PARIS", "PARMA", "OSLO", "WAW/PL"});
    }

    // Types text into field: every character goes through Key; a blank completes.
    void Type(int field, const std::string& text) {
        for (char c : text) {
            // The cast keeps a char above 127 from being sign-extended into a huge code where char
            // is signed.
            const FieldKey key = form.Key(field, static_cast<unsigned char>(c));
            std::string now = form.Text(field);
            // Backspace also comes back as Pass, so it is handled before the branch that appends;
            // otherwise '\b' itself would land in the text. The test for an empty text keeps
            // size() - 1 from wrapping around.
            if (key.What == FieldKey::Complete)
                completed.push_back(form.Complete(field, fixes));
            else if (key.What == FieldKey::Pass && c == '\b')
                form.SetText(field, now.substr(0, now.empty() ? 0 : now.size() - 1));
            else if (key.What != FieldKey::Drop)
                form.SetText(field, now + (key.What == FieldKey::Enter ? key.Entered : c));
        }
    }

    TFixDB fixes;
    TOperandForm form;
    std::vector<bool> completed; // what each blank returned
};

// Guards the table of questions, so that a new or reordered row cannot silently put a text into
// the wrong operand.
TEST_F(OperandForm, EveryQuestionHasAShapeWhoseFieldsFitTheirPlaces) {
    for (OperandPrompt prompt :
         {OperandPrompt::AskNextFix, OperandPrompt::AskFixPair, OperandPrompt::AskFixAt,
          OperandPrompt::AskArcAndFix, OperandPrompt::AskTwoArcs, OperandPrompt::AskWaypoints}) {
        const PromptShape& shape = TOperandForm::Shape(prompt);
        ASSERT_EQ(shape.Prompt, prompt);
        // Starting at 0 and demanding a greater number each time means that fields count from 1
        // and that no field occurs twice in a question.
        int last = 0;
        int names = 0;
        for (const PromptField& field : shape.Fields) {
            EXPECT_GT(field.Field, last) << "fields in field order";
            last = field.Field;
            // Asserted, not just expected, so that PlaceOf is not asked about a field beyond the
            // last one.
            ASSERT_LE(field.Field, TOperandForm::FieldCount);
            // The kind of a field follows from its number alone, and must agree with the operand
            // it fills: name fields give a fix, number fields something else.
            const bool name = TOperandForm::PlaceOf(field.Field).Kind == FieldKind::Name;
            EXPECT_EQ(name, field.Into == OperandOf::NextFix) << field.Label;
            names += name;
            EXPECT_NE(std::string(field.Label), "");
        }
        // Operands holds four fixes, so a question with a fifth name would have nowhere to put it.
        EXPECT_LE(names, 4);
    }
}

// Fields 1 to 4 take names and 5 and 6 numbers. In a name a small letter is replaced by its
// capital (Enter), while a character that is already acceptable passes unchanged. A blank
// completes a name but is dropped in a number.
TEST_F(OperandForm, KeyFilters) {
    struct Case {
        int field;
        char32_t typed;
        FieldKey::Action what;
        char entered;
    };
    const Case cases[] = {
        {1, U'a', FieldKey::Enter, 'A'},  {1, U'z', FieldKey::Enter, 'Z'},   {1, U'Q', FieldKey::Pass, 0},
        {4, U'/', FieldKey::Pass, 0},     {2, U'7', FieldKey::Pass, 0},      {3, U'\b', FieldKey::Pass, 0},
        {1, U' ', FieldKey::Complete, 0}, {1, U',', FieldKey::Drop, 0},      {1, U'.', FieldKey::Drop, 0},
        {1, U'-', FieldKey::Drop, 0},     {1, U'\u00E9', FieldKey::Drop, 0}, {5, U'-', FieldKey::Pass, 0},
        {5, U'+', FieldKey::Pass, 0},     {5, U'.', FieldKey::Pass, 0},      {6, U'0', FieldKey::Pass, 0},
        {6, U'\b', FieldKey::Pass, 0},    {5, U' ', FieldKey::Drop, 0},      {5, U',', FieldKey::Drop, 0},
        {6, U'e', FieldKey::Drop, 0},     {6, U'\\', FieldKey::Drop, 0},
    };
    for (const Case& c : cases) {
        const FieldKey key = form.Key(c.field, c.typed);
        EXPECT_EQ(key.What, c.what) << "field " << c.field << " char " << int(c.typed);
        // Entered has a meaning for a replaced character alone; the 0 in the other rows is not
        // compared.
        if (c.what == FieldKey::Enter) {
            EXPECT_EQ(key.Entered, c.entered);
        }
    }
}

// Repeated blanks keep searching for the prefix as typed, not for the name just filled in: "PAR"
// gives PARIS, then PARMA. The next blank finds nothing, returns false and leaves PARMA standing,
// and the one after it starts over at PARIS. In the Backspace row three deletions cut PARMA to
// "PA", which is then a prefix of its own.
TEST_F(OperandForm, CompletionStepsThroughTheMatchesInStoreOrder) {
    struct Case {
        const char* name;
        std::string typed; // a blank completes, "\b" is Backspace
        bool showGroup;
        std::string text;            // the field's text afterwards
        std::vector<bool> completed; // what each blank returned
    };
    const Case cases[] = {
        {"one blank", "PAR ", true, "PARIS", {true}},
        {"two blanks", "PAR  ", true, "PARMA", {true, true}},
        {"three: no further match, the text stays", "PAR   ", true, "PARMA", {true, true, false}},
        {"four: from the first again", "PAR    ", true, "PARIS", {true, true, false, true}},
        {"lower case", "os ", true, "OSLO", {true}},
        {"an empty field matches nothing", " ", true, "", {false}},
        {"no fix begins so", "X ", true, "X", {false}},
        {"typing starts a new completion", "PAR  \b\b\b ", true, "PARIS", {true, true, true}},
        {"a whole name matches only itself", "OSLO  ", true, "OSLO", {true, false}},
        {"the whole name with ShowGroup off", "WA ", false, "WAW/PL", {true}},
    };
    for (const Case& c : cases) {
        DisplaySettings.ShowGroup = c.showGroup;
        completed.clear();
        // Nothing is confirmed in this test, so opening again empties the field and each row types
        // into a blank one.
        form.Open(OperandPrompt::AskNextFix);
        Type(1, c.typed);
        EXPECT_EQ(form.Text(1), c.text) << c.name;
        EXPECT_EQ(completed, c.completed) << c.name;
    }
}

TEST_F(OperandForm, RestartCompletionTakesTheTextAgain) {
    form.Open(OperandPrompt::AskFixPair);
    Type(1, "PAR  ");
    ASSERT_EQ(form.Text(1), "PARMA");
    // Entering another field and coming back: the next blank completes from "PARMA" itself.
    form.RestartCompletion();
    // Without the restart this would be the third blank after "PAR" and return false. Now "PARMA"
    // is the prefix and matches itself, so the result is true although the text does not change.
    Type(1, " ");
    EXPECT_EQ(form.Text(1), "PARMA");
    EXPECT_EQ(completed.back(), true);
    Type(1, " ");
    EXPECT_EQ(completed.back(), false);
}

// Refusals are field numbers, not positions in the row: a fix pair uses fields 1 and 3, so a bad
// second name is reported as 3. The fixes are nevertheless packed without gaps, which is why OSLO
// and PARIS give 3, 1, 0, 0.
TEST_F(OperandForm, ChecksRefuseFieldsOrBuildTheOperands) {
    struct Case {
        const char* name;
        OperandPrompt prompt;
        std::vector<std::string> texts; // of the shown fields, in field order
        std::vector<int> refused;
        Operands operands; // when nothing is refused
    };
    const Case cases[] = {
        {"next fix", OperandPrompt::AskNextFix, {"OSLO"}, {}, {{3, 0, 0, 0}}},
        {"fix pair", OperandPrompt::AskFixPair, {"OSLO", "PARIS"}, {}, {{3, 1, 0, 0}}},
        {"a prefix is no name", OperandPrompt::AskFixPair, {"PARI", "PARMA"}, {1}, {}},
        {"the group belongs to the name", OperandPrompt::AskFixPair, {"PARIS", "WAW"}, {3}, {}},
        {"empty fields", OperandPrompt::AskTwoArcs, {"", "OSLO", "", "lower"}, {1, 3, 4}, {}},
        {"arc and fix", OperandPrompt::AskArcAndFix, {"WAW/PL", "PARMA", "OSLO"}, {}, {{4, 2, 3, 0}}},
        {"two arcs", OperandPrompt::AskTwoArcs, {"OSLO", "PARIS", "PARMA", "OSLO"}, {}, {{3, 1, 2, 3}}},
        {"fix at",
         OperandPrompt::AskFixAt,
         {"PARMA", "-12.5", "+359.25"},
         {},
         {{2, 0, 0, 0}, -12.5L, 359.25L}},
        {"a sign alone, two points", OperandPrompt::AskFixAt, {"PARMA", "-", "1.2.3"}, {5, 6}, {}},
        {"a sign after the digits", OperandPrompt::AskFixAt, {"X", "12-", "4"}, {1, 5}, {}},
    };
    for (const Case& c : cases) {
        form.Open(c.prompt);
        std::size_t k = 0;
        // Mask is an ordered set, so the fields come in ascending order and match the row's texts
        // one by one; at() throws if a row has too few.
        for (int field : form.Mask())
            form.SetText(field, c.texts.at(k++));
        EXPECT_EQ(form.Check(fixes), c.refused) << c.name;
        if (!c.refused.empty())
            continue;
        Operands operands;
        // Confirm is given no store, so it is called after a Check that had one and refused
        // nothing.
        form.Confirm(operands);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(operands.Fix[i], c.operands.Fix[i]) << c.name << " fix " << i;
        // Exact comparison works because -12.5 and 359.25 have exact binary forms.
        EXPECT_EQ(operands.Distance, c.operands.Distance) << c.name;
        EXPECT_EQ(operands.Azimuth, c.operands.Azimuth) << c.name;
    }
}

TEST_F(OperandForm, ConfirmLeavesTheOperandsOfHiddenFieldsAlone) {
    form.Open(OperandPrompt::AskNextFix);
    form.SetText(1, "PARMA");
    ASSERT_TRUE(form.Check(fixes).empty());
    // Values unlike the defaults and the expected result, so that any overwriting or clearing
    // shows.
    Operands operands{{7, 8, 9, 10}, 1.5L, 2.5L};
    form.Confirm(operands);
    EXPECT_EQ(operands.Fix[0], 2);
    EXPECT_EQ(operands.Fix[1], 8);
    EXPECT_EQ(operands.Distance, 1.5L);
}

TEST_F(OperandForm, EachQuestionRemembersWhatItLastConfirmed) {
    using Texts = TOperandForm::Texts;
    // A failing ASSERT in here leaves the lambda alone, not the test, which then goes on to its
    // later checks.
    auto confirm = [&](OperandPrompt prompt, std::vector<std::string> texts) {
        form.Open(prompt);
        std::size_t k = 0;
        for (int field : form.Mask())
            form.SetText(field, texts.at(k++));
        ASSERT_TRUE(form.Check(fixes).empty());
        Operands operands;
        form.Confirm(operands);
    };
    form.Open(OperandPrompt::AskFixPair);
    EXPECT_EQ(form.Text(1), "");
    confirm(OperandPrompt::AskFixPair, {"PARIS", "OSLO"});

    // Asked again (by another operation of the same question): the texts are offered.
    form.Open(OperandPrompt::AskFixPair);
    EXPECT_EQ(form.Text(1), "PARIS");
    EXPECT_EQ(form.Text(3), "OSLO");
    // A change that is not confirmed (cancelled, or refused) is forgotten.
    form.SetText(3, "");
    // Refusing the emptied field must not touch the memory, as the next Open shows.
    EXPECT_EQ(form.Check(fixes), std::vector<int>{3});
    form.Open(OperandPrompt::AskFixPair);
    EXPECT_EQ(form.Text(3), "OSLO");

    // Every other question keeps its own texts.
    form.Open(OperandPrompt::AskArcAndFix);
    EXPECT_EQ(form.Text(1), "");
    confirm(OperandPrompt::AskFixAt, {"OSLO", "10", "-5"});
    // Texts has one place per field, at field number minus 1: the distance of field 5 is the fifth
    // entry, and fields the question does not show stay empty.
    EXPECT_EQ(form.Recall(OperandPrompt::AskFixAt), (Texts{"OSLO", "", "", "", "10", "-5"}));
    EXPECT_EQ(form.Recall(OperandPrompt::AskFixPair), (Texts{"PARIS", "", "OSLO", "", "", ""}));
    EXPECT_EQ(form.Recall(OperandPrompt::AskTwoArcs), Texts{});
}

// Exactly one of the two fields must be filled. With none or both filled, both are refused, even
// if one text is no number; with one filled, a bad number refuses that field alone.
TEST_F(OperandForm, WaypointsTakeEitherASpacingOrALongitudeStep) {
    struct Case {
        const char* name;
        std::string spacing, step; // fields 5 and 6; fields 1 and 2 hold OSLO and PARIS
        std::vector<int> refused;
        long double distance;             // when nothing is refused: the spacing given, or the old 99
        std::optional<long double> given; // and the step
    };
    const Case cases[] = {
        {"a spacing", "120.5", "", {}, 120.5L, std::nullopt},
        {"a step", "", "-7.5", {}, 99, -7.5L},
        {"both empty", "", "", {5, 6}, 0, std::nullopt},
        {"both numbers", "100", "10", {5, 6}, 0, std::nullopt},
        {"both text, one no number", "1.2.3", "10", {5, 6}, 0, std::nullopt},
        {"the one given is no number", "", "-", {6}, 0, std::nullopt},
        {"a spacing of 0 passes: the route refuses it", "0", "", {}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        form.Open(OperandPrompt::AskWaypoints);
        ASSERT_EQ(form.Mask(), (std::set<int>{1, 2, 5, 6}));
        form.SetText(1, "OSLO");
        form.SetText(2, "PARIS");
        // The empty text must be written too, since Open offers what was last confirmed. Otherwise
        // the second row would still hold "120.5" beside its step and be refused.
        form.SetText(5, c.spacing);
        form.SetText(6, c.step);
        EXPECT_EQ(form.Check(fixes), c.refused) << c.name;
        if (!c.refused.empty())
            continue;
        Operands operands;
        // Marks the old distance: a row that gives a step must leave 99 in place.
        operands.Distance = 99;
        operands.Step = 1; // from an earlier question: emptied when the spacing is given
        form.Confirm(operands);
        EXPECT_EQ(operands.Fix[0], 3) << c.name;
        EXPECT_EQ(operands.Fix[1], 1) << c.name;
        EXPECT_EQ(operands.Distance, c.distance) << c.name;
        EXPECT_EQ(operands.Step, c.given) << c.name;
        EXPECT_EQ(form.Recall(OperandPrompt::AskWaypoints),
                  (TOperandForm::Texts{"OSLO", "PARIS", "", "", c.spacing, c.step}))
            << c.name;
    }
    // The number fields of Fix At stay both required.
    form.Open(OperandPrompt::AskFixAt);
    form.SetText(1, "OSLO");
    // The last row confirmed a spacing of "0" in field 5, so its refusal here also shows that Fix
    // At does not pick up the waypoints' texts.
    EXPECT_EQ(form.Check(fixes), (std::vector<int>{5, 6}));
}

} // namespace
