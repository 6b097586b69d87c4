#pragma once
// What a dialog's text field does with one typed character, as its form decides: the windows only carry
// the decision out. Shared by the forms of the operation input panel and the fix input dialog.

#include <cstdint>

struct FieldKey {
    enum Action : uint8_t {
        Drop,     // the character is swallowed: the field does not change
        Pass,     // the field takes the character as it was typed
        Enter,    // the field takes Entered instead (an upper-case letter, the degree mark)
        Complete, // the blank of a name field: the form completes the name from the fix store
    };
    Action What = Drop;
    char Entered = 0; // with Enter: the character that goes into the field
};
