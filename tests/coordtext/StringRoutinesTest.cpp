/*
 * Runs the string routines on short literal inputs and compares the results byte for byte with
 * written expectations. Routines that edit their string in place get a fresh copy of the table's
 * input, while TrimmedView hands its result back. The trimming and collapsing tables treat only
 * code 32 as a blank unless the caller names other characters, so tabs, NUL and byte 160 must
 * survive. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "coordtext/StringRoutines.h"

namespace {

using namespace std::string_literals;

struct Case {
    const char* name;
    std::string in;
    std::string out;
};

// The byte 160 literals are split because a hex escape takes in the hex digits after it, so the
// letter a would become part of the escape. The NUL case needs the s suffix, as a string built
// from a plain literal ends at the first NUL.
TEST(StringRoutines, TrimBlanksRemovesOnlyCode32AtTheEnds) {
    const Case cases[] = {
        {"both ends", "  a b  ", "a b"},
        {"none", "ab", "ab"},
        {"only blanks", "    ", ""},
        {"empty", "", ""},
        {"tabs stay", "\ta\t", "\ta\t"},
        {"byte 160 stays",
         "\xA0"
         "a ",
         "\xA0"
         "a"},
        {"NUL stays", " \0a "s, "\0a"s},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        TrimBlanks(text);
        EXPECT_EQ(text, c.out) << c.name;
    }
}

TEST(StringRoutines, TrimmedViewRemovesTheGivenCharactersAtTheEnds) {
    struct TrimCase {
        const char* name;
        std::string in;
        std::string_view chars;
        std::string out;
    };
    constexpr std::string_view BlankAndTab = " \t";
    const TrimCase cases[] = {
        {"blanks and tabs", " \t N1 \t", BlankAndTab, "N1"},
        {"inside kept", "\ta \tb ", BlankAndTab, "a \tb"},
        {"none", "ab", BlankAndTab, "ab"},
        {"only blanks and tabs", " \t\t ", BlankAndTab, ""},
        {"empty", "", BlankAndTab, ""},
        {"line ends stay", "\r\na\r\n", BlankAndTab, "\r\na\r\n"},
        {"line ends when asked", " \r\na\t\r\n", " \t\r\n", "a"},
        {"byte 160 and NUL stay", "\xA0 a\0"s, BlankAndTab, "\xA0 a\0"s},
    };
    for (const TrimCase& c : cases)
        EXPECT_EQ(TrimmedView(c.in, c.chars), c.out) << c.name;
    EXPECT_EQ(TrimmedView(" \tN1\t "), "N1") << "the blank and the tab by default";
    EXPECT_EQ(TrimmedView("\nN1"), "\nN1");
}

TEST(StringRoutines, NormalizeBlanksCollapsesRunsAndUpperCasesOnRequest) {
    struct NormCase {
        const char* name;
        std::string in;
        bool upper;
        std::string out;
    };
    // Runs inside shrink to one blank, but runs at the ends vanish. A tab separates runs: in "a \t
    // b" the blank before the tab stays and the two after it become one.
    const NormCase cases[] = {
        {"runs inside", "  waw/pl   52.229676n  21.012229e ", false, "waw/pl 52.229676n 21.012229e"},
        {"upper", "  waw/pl   52.229676n  21.012229e ", true, "WAW/PL 52.229676N 21.012229E"},
        {"single blanks kept", "a b c", true, "A B C"},
        {"only blanks", "     ", true, ""},
        {"empty", "", false, ""},
        {"tab is no blank", "a \t  b", false, "a \t b"},
        {"only a to z upper-cased", "\xE4z{`~@[", true, "\xE4Z{`~@["},
    };
    for (const NormCase& c : cases) {
        std::string text = c.in;
        NormalizeBlanks(text, c.upper);
        EXPECT_EQ(text, c.out) << c.name;
    }
}

TEST(StringRoutines, UpperAsciiAndUpperCaseAsciiTouchOnlyAToZ) {
    std::string all;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int c = 0; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    std::string expected = all;
    for (char& c : expected)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(UpperAscii(all[i]), expected[i]) << i;
    // Must follow the loop above, which needs the bytes of all unconverted.
    UpperCaseAscii(all);
    EXPECT_EQ(all, expected);
}

TEST(StringRoutines, ReplaceCharReplacesEveryOccurrence) {
    std::string text = "WAW,PL 52,5N,";
    ReplaceChar(text, ',', '/');
    EXPECT_EQ(text, "WAW/PL 52/5N/");
    // Split so that the digits 1 and 3 are not read as part of the hex escape.
    std::string bytes = "52\xB0"
                        "13 21\xB0";
    ReplaceChar(bytes, '\xB0', '\\');
    EXPECT_EQ(bytes, "52\\13 21\\");
}

TEST(StringRoutines, PadLeftAndSetLengthFill) {
    std::string text = "52";
    PadLeft(text, 5, ' ');
    EXPECT_EQ(text, "   52");
    PadLeft(text, 3, '*');
    EXPECT_EQ(text, "   52") << "a text at or above the width stays";
    PadLeft(text, -1, '*');
    EXPECT_EQ(text, "   52");

    std::string name = "WAW";
    SetLengthFill(name, 6, '.');
    EXPECT_EQ(name, "WAW...");
    SetLengthFill(name, 2, '.');
    EXPECT_EQ(name, "WA") << "a shorter length keeps the first characters";
    SetLengthFill(name, 0, '.');
    EXPECT_EQ(name, "WA") << "length 0 changes nothing";
    SetLengthFill(name, -4, '.');
    EXPECT_EQ(name, "WA");
}

TEST(StringRoutines, AppendAndPrependOneCharacter) {
    std::string text = "52";
    AppendChar(text, '\\');
    PrependChar(' ', text);
    EXPECT_EQ(text, " 52\\");
    std::string empty;
    // A plain "\0" on the expected side would compare as an empty string, so the s suffix is what
    // makes the length of one count.
    PrependChar('\0', empty);
    EXPECT_EQ(empty, "\0"s);
}

} // namespace
