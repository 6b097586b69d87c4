#pragma once
// The lines of a question. Callers join up to three lines with the control characters of codes 1 and 2;
// a character of code 3 ends the third line.

#include <string>
#include <string_view>
#include <vector>

inline constexpr int QuestionLineLimit = 3;

// Splits text into 1 to 3 lines. Line k (k = 1, 2, 3) starts after the character that ended line k - 1
// (line 1 at the first character) and runs up to the first character of code k at or after its start, or
// to the end of the text when there is none. Splitting stops after the first line that reaches the end of
// the text, and after the third line: whatever follows the code 3 that ends line 3 is not shown.
//
//   "Leave?"                      -> {"Leave?"}
//   "A" 1 "B"                     -> {"A", "B"}
//   "A" 1 "B" 2 "C"               -> {"A", "B", "C"}
//   "A" 1 "B" 2 "C" 3 "hidden"    -> {"A", "B", "C"}
//   "A" 1 "B" 1 "C"               -> {"A", "B" 1 "C"}   (only a code 2 ends line 2)
//   "A" 1                         -> {"A", ""}
//   ""                            -> {""}
std::vector<std::string> SplitQuestion(std::string_view text);
