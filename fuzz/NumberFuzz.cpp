// The number readers on any text: a real read is the correctly rounded value of the text, an integer
// read is the text's value, and a real written with FixedText reads back to a value written alike.

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "coordtext/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const int decimals = data[0] % 19;
    const std::string text(TextOf(data, size));

    long double real = 0;
    if (ReadReal(text, real)) {
        // The C library's reader in the "C" locale as the reference, on the same text (blanks only
        // lead, so both skip the same).
        char* end = nullptr;
        const long double reference = std::strtold(text.c_str(), &end);
        Check(end == text.c_str() + text.size(), "a real read is a whole number text");
        if (std::fabs(reference) >= LDBL_MIN || reference == 0)
            Check(real == reference, "a real read is the correctly rounded value");
        else
            Check(real == 0, "a value below the normal range reads as zero");
        if (std::isfinite(real) && std::fabs(real) < 1e30L) {
            const std::string written = FixedText(real, 0, decimals);
            long double back = 0;
            Check(ReadReal(written, back), "a written real reads back");
            // A value that rounds to zero keeps its "-" ("-0.00"), which reads as negative zero and is
            // then written without one.
            const std::string again = FixedText(back, 0, decimals);
            Check(again == written || (back == 0 && "-" + again == written),
                  "a written real is written again alike");
        }
    }

    int32_t integer = 0;
    if (ReadInteger(text, integer)) {
        std::size_t at = text.find_first_not_of(' ');
        if (text[at] == '+')
            ++at;
        int32_t reference = 0;
        const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), reference);
        Check(ec == std::errc{} && end == text.data() + text.size(),
              "an integer read is a whole integer text");
        Check(integer == reference, "an integer read is the text's value");
    }
    return 0;
}
