/*
 * Message numbers are indexes into a fixed array, handed out in order of adding, and Checked turns
 * numbers outside the used part into 0.
 */
#include "feedback/Messages.h"

#include <array>

namespace {

constexpr std::string_view kUndefined = "Undefined error";

std::array<std::string_view, MessageCapacity> table;
int count = 0;

int16_t Checked(int number) {
    return number >= 0 && number < count ? static_cast<int16_t>(number) : 0;
}

} // namespace

int16_t msgUndefined = 0;

int16_t AddMessage(std::string_view text) {
    if (count >= MessageCapacity)
        return 0;
    table[count] = text;
    return static_cast<int16_t>(count++);
}

std::string MessageText(int number) {
    if (count == 0)
        return std::string(kUndefined);
    return std::string(table[Checked(number)].substr(0, MessageTextLength));
}

int MessageCount() {
    return count;
}

void ClearMessageTable() {
    // The old views stay in the array but are out of reach, since lookups test against count.
    count = 0;
}

Error::Error(int number) : Error(Checked(number), 0) {}

// Must add before all others, because 0 is the fallback number.
void InitMessages() {
    msgUndefined = AddMessage(kUndefined);
}
