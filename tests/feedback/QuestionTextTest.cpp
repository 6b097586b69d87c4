/*
 * Checks how a question is split into at most three lines at the control codes 1, 2 and 3. Each
 * case pairs a text with its expected lines, and one parameterized test compares the whole
 * vectors, so number, order and empty lines all count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/QuestionText.h"

namespace {

struct SplitCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// As std::string objects the codes can be joined to the literals around them with +.
const std::string c1(1, '\1');
const std::string c2(1, '\2');
const std::string c3(1, '\3');

class SplitQuestionTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitQuestionTest, Lines) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitQuestion(c.text), c.lines);
}

// With A, 1, B, 2, C, 1, D, 2, E the first 1 ends A and the 2 ends B; no 3 follows, so the third
// line keeps the rest, codes included.
INSTANTIATE_TEST_SUITE_P(
    Questions, SplitQuestionTest,
    testing::Values(
        SplitCase{"OneLine", "Delete this fix?", {"Delete this fix?"}}, SplitCase{"Empty", "", {""}},
        SplitCase{"LeaveQuestion",
                  "You are about to leave Tellarc." + c1 + "Would you like to save the status?",
                  {"You are about to leave Tellarc.", "Would you like to save the status?"}},
        SplitCase{"ThreeLines", "A" + c1 + "B" + c2 + "C", {"A", "B", "C"}},
        SplitCase{"CodeThreeHidesTheRest", "A" + c1 + "B" + c2 + "C" + c3 + "hidden", {"A", "B", "C"}},
        SplitCase{"NoMoreThanThreeLines",
                  "A" + c1 + "B" + c2 + "C" + c1 + "D" + c2 + "E",
                  {"A", "B", "C" + c1 + "D" + c2 + "E"}},
        // Only a code 2 ends the second line and only a code 3 the third.
        SplitCase{"SecondCodeOneStaysInLineTwo", "A" + c1 + "B" + c1 + "C", {"A", "B" + c1 + "C"}},
        SplitCase{"CodeThreeOnlyEndsLineThree", "A" + c3 + "B", {"A" + c3 + "B"}},
        SplitCase{"CodeTwoBeforeCodeOneStaysInLineOne", "A" + c2 + "B" + c1 + "C", {"A" + c2 + "B", "C"}},
        SplitCase{"TrailingBreakGivesEmptyLine", "A" + c1, {"A", ""}},
        SplitCase{"EmptyLinesKept", c1 + c2, {"", "", ""}},
        SplitCase{"EightBitCharactersKept", "Fix \xb0" + c1 + "\xff", {"Fix \xb0", "\xff"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

} // namespace
