/*
 * Edits strings in place, apart from the trimmed view, which only points into the caller's
 * characters. Blank normalizing trims first and then compacts the rest in a single pass.
 */
#include "coordtext/StringRoutines.h"

#include <algorithm>

void ReplaceChar(std::string& text, char oldChar, char newChar) {
    std::replace(text.begin(), text.end(), oldChar, newChar);
}

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void UpperCaseAscii(std::string& text) {
    for (char& c : text)
        c = UpperAscii(c);
}

void TrimBlanks(std::string& text) {
    const auto first = text.find_first_not_of(Blank);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const auto last = text.find_last_not_of(Blank);
    // The tail goes first, because cutting the front would shift the index in last. For "  ab ",
    // last is 3, so erase(4) and then erase(0, 2) leave "ab".
    text.erase(last + 1);
    text.erase(0, first);
}

std::string_view TrimmedView(std::string_view text, std::string_view chars) {
    const std::size_t first = text.find_first_not_of(chars);
    if (first == std::string_view::npos)
        return {};
    // For " \tN1 \t", first is 2 and the last kept index 3, giving 3 + 1 - 2 = 2 characters.
    return text.substr(first, text.find_last_not_of(chars) + 1 - first);
}

void NormalizeBlanks(std::string& text, bool upper) {
    TrimBlanks(text);
    // After trimming the text neither starts nor ends with a blank, so keeping the first blank of every
    // run is the same as deleting each blank whose right neighbour is a blank.
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Looks at the last character written, not the last read; out never passes i, so unread
        // text is not overwritten.
        if (c == Blank && out > 0 && text[out - 1] == Blank)
            continue;
        text[out++] = upper ? UpperAscii(c) : c;
    }
    text.resize(out);
}

void PadLeft(std::string& text, int width, char fill) {
    // A negative width must be ruled out before the cast, which would turn it into a huge size.
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), fill);
}

void SetLengthFill(std::string& text, int length, char fill) {
    if (length > 0)
        text.resize(static_cast<std::size_t>(length), fill);
}

void AppendChar(std::string& text, char c) {
    text.push_back(c);
}

void PrependChar(char c, std::string& text) {
    text.insert(text.begin(), c);
}
