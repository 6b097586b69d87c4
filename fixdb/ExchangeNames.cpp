/*
 * Turns free text from exchange files into fix names, and stored names into UTF-8 text. Both
 * directions walk their input through ForEachCharacter, which settles on one encoding for the
 * whole text and hands over code points, so the mapping rules never see raw bytes. Reading then
 * filters and folds each code point through MarkedLetters and Expansion before the name is brought
 * to its stored form; writing drops controls and encodes the rest again with AppendUtf8. No state
 * is kept between calls.
 */
#include "fixdb/ExchangeNames.h"

#include <cstdint>

#include "coordtext/FixNames.h"

namespace {

// The plain letters of U+00C0 to U+017F, one character per code point: "*" drops it, and the lower-case
// letters stand for two letters (see Expansion).
constexpr std::string_view MarkedLetters =
    "AAAAAAaCEEEEIIIIDNOOOOO*OUUUUYts" // U+00C0 to U+00DF
    "AAAAAAaCEEEEIIIIDNOOOOO*OUUUUYtY" // U+00E0 to U+00FF
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIIIiiJJKKKLLLLLLLLLLNNNNNNNNN"
    "OOOOOOooRRRRRRSSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS"; // U+0100 to U+017F
constexpr char32_t FirstMarked = 0xC0;
static_assert(MarkedLetters.size() == 0x180 - FirstMarked);

// An empty result means that the code stands for no pair, which is how the caller comes to drop
// "*".
std::string_view Expansion(char code) {
    switch (code) {
    case 'a':
        return "AE";
    case 'o':
        return "OE";
    case 's':
        return "SS";
    case 't':
        return "TH";
    case 'i':
        return "IJ";
    default:
        return {};
    }
}

// Calls take(code point) for each character of a UTF-8 text and returns true, or returns false at the
// first byte that is not well-formed UTF-8 (overlong forms, surrogates and values above U+10FFFF
// included).
template <typename Take> bool ForEachUtf8(std::string_view text, Take&& take) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            take(char32_t{lead});
            ++at;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0;
        // least is the smallest code point that needs this many bytes: the bytes C0 AF would give
        // 2F, below 80, and are refused as an overlong form.
        char32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its absent bytes are read.
        if (at + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[at + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C5 81 starts as 5 and becomes 5 * 64 + 1 =
            // 0x141, the letter "Ł".
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        take(code);
        at += length;
    }
    return true;
}

// Calls take for each character of text: UTF-8 when it is well-formed, Latin-1 otherwise.
template <typename Take> void ForEachCharacter(std::string_view text, Take&& take) {
    // A dry run over the whole text comes first, because a bad byte found late would leave take
    // with characters already decoded as UTF-8, and the Latin-1 pass would deliver them again.
    bool wellFormed = ForEachUtf8(text, [](char32_t) {});
    if (wellFormed) {
        ForEachUtf8(text, take);
    } else {
        for (const char byte : text)
            take(char32_t{static_cast<unsigned char>(byte)});
    }
}

void AppendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

} // namespace

std::string ExchangeFixName(std::string_view text) {
    std::string name;
    bool letterOrDigit = false;
    ForEachCharacter(text, [&](char32_t code) {
        if (code >= 'a' && code <= 'z')
            code -= 'a' - 'A';
        if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
            name += static_cast<char>(code);
            letterOrDigit = true;
        } else if (code == '/') {
            name += '/';
        } else if (code >= FirstMarked && code < FirstMarked + MarkedLetters.size()) {
            // U+0141 is entry 0x81, an "L"; the entries of U+00D7 and U+00F7 are "*" and add
            // nothing.
            const char plain = MarkedLetters[code - FirstMarked];
            if (plain >= 'A' && plain <= 'Z') {
                name += plain;
                letterOrDigit = true;
            } else if (const std::string_view two = Expansion(plain); !two.empty()) {
                name += two;
                letterOrDigit = true;
            }
        }
    });
    // A "/" does not count, so "//" gives an empty name. Past this point name has at least one
    // character, which front needs.
    if (!letterOrDigit)
        return {};
    // "/PL" becomes "P/PL". The letter goes in before the lengths are applied, so it takes up one
    // of the base name's places.
    if (name.front() < 'A' || name.front() > 'Z')
        name.insert(name.begin(), 'P');
    NormalizeFixName(name);
    return name;
}

std::string ExchangeNameText(std::string_view storedName) {
    std::string text;
    text.reserve(storedName.size());
    ForEachCharacter(storedName, [&](char32_t code) {
        if (!IsControl(code))
            AppendUtf8(text, code);
    });
    return text;
}
