#pragma once
// The process-wide message table and the program's own exception, Error.
//
// The subsystems add their texts at start-up in a fixed order and keep the numbers handed back; a
// failure raises Error with one of those numbers. Numbers outside the table turn into 0,
// "Undefined error".

#include <cstdint>
#include <string>
#include <string_view>

#include "feedback/Exceptions.h"

inline constexpr int MessageCapacity = 256;
inline constexpr std::size_t MessageTextLength = 40;

// Stores a reference to text (which must outlive the table: a constant of its subsystem) and returns its
// number, or 0 without storing anything when the table is full.
int16_t AddMessage(std::string_view text);

// The text of entry number (at most 40 characters); an invalid number gives entry 0.
std::string MessageText(int number);

// Entries in use.
int MessageCount();

// Empties the table. Start-up never needs it; tests of the table itself do.
void ClearMessageTable();

class Error : public Exception {
public:
    // A number that is not a valid entry becomes 0.
    explicit Error(int number);
    int16_t Number() const noexcept { return number_; }

private:
    Error(int16_t valid, int) : Exception(MessageText(valid)), number_(valid) {}
    int16_t number_;
};

extern int16_t msgUndefined;

// The table's own start-up step: adds "Undefined error" as message 0.
void InitMessages();
