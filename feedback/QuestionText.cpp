/*
 * Cuts the text at codes 1, 2 and 3 in turn, each search starting just past the previous cut.
 */
#include "feedback/QuestionText.h"

std::vector<std::string> SplitQuestion(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (int k = 1; k <= QuestionLineLimit; ++k) {
        const std::size_t end = text.find(static_cast<char>(k), start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        if (k == QuestionLineLimit)
            break;
        // "A" 1 "B" 2 "C": the cut at 1 gives start 2, the cut at 3 gives start 4.
        start = end + 1;
    }
    return lines;
}
