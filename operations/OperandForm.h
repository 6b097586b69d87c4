#pragma once
// TOperandForm, the logic of the operation input panel (Tc_Input's TInPan is the view over it): the
// questions it asks, the texts of their fields, each question's memory, the key filters, the completion
// of names from the fix store with the blank key, the checks of OK and the operands built from them.
// Plain C++; tests drive it without a window.
//
// The panel has six fields, numbered 1 to 6, each in a fixed place of three rows and two columns and of
// a fixed kind (FieldPlaces):
//
//   field 1 row 0 left, name     field 2 row 0 right, name
//   field 3 row 1 left, name     field 4 row 1 right, name
//   field 5 row 1 left, number (in the place of field 3)
//   field 6 row 2 left, number
//
// A question (OperandPrompt) shows some of them, each with its label and the operand it gives
// (PromptShapes): a new question is a new OperandPrompt and one more row of that table. Name fields give
// the 1-based positions of fixes, in field order (Operands::Fix); number fields give plain decimals as
// typed (Operands::Distance, Operands::Azimuth or Operands::Step).
//
// A question with a Step field asks for one of two numbers: its Distance field and its Step field are
// alternatives, and exactly one of them must hold a number (the other stays empty).
//
// Texts are the core's Latin-1 bytes, at most FieldLength characters.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "coordtext/FieldKey.h"
#include "operations/Dispatch.h"

class TFixDB;

enum class FieldKind : uint8_t {
    Name,   // a fix name: "/", digits and letters (typed lower case, entered upper case), completed
    Number, // a decimal number: "+", "-", "." and digits
};

// The place of a field in the panel: its row (0 to 2), its column and its kind.
struct FieldPlace {
    int Row;
    bool Right;
    FieldKind Kind;
};

// Where a shown field's value goes in the Operands.
enum class OperandOf : uint8_t {
    NextFix,  // the next of Operands::Fix, in field order
    Distance, // Operands::Distance
    Azimuth,  // Operands::Azimuth
    Step,     // Operands::Step: the alternative of the question's Distance field
};

struct PromptField {
    int Field;         // 1..6
    const char* Label; // the label beside it
    OperandOf Into;    // NextFix for a name field; Distance, Azimuth or Step for a number field
};

// A question: the fields it shows, in field order.
struct PromptShape {
    OperandPrompt Prompt;
    std::vector<PromptField> Fields;
};

class TOperandForm {
public:
    static constexpr int FieldCount = 6;
    static constexpr std::size_t FieldLength = 15; // characters a field holds
    using Texts = std::array<std::string, FieldCount>;

    // The six places, by field number - 1.
    static const std::array<FieldPlace, FieldCount>& FieldPlaces();
    static const FieldPlace& PlaceOf(int field) { return FieldPlaces()[static_cast<std::size_t>(field - 1)]; }
    // Every question the panel asks, one row each.
    static const std::vector<PromptShape>& PromptShapes();
    // The shape of one question.
    static const PromptShape& Shape(OperandPrompt prompt);

    // Starts a question: its shown fields hold the texts it last confirmed (empty the first time), and
    // no completion is under way.
    void Open(OperandPrompt prompt);
    OperandPrompt Prompt() const { return prompt_; }
    const PromptShape& Shape() const { return Shape(prompt_); }
    // The fields of the current question, by number.
    const std::set<int>& Mask() const { return mask_; }
    bool Shown(int field) const { return mask_.count(field) != 0; }

    // The text of field 1..6; a longer text is cut to FieldLength.
    const std::string& Text(int field) const { return texts_[static_cast<std::size_t>(field - 1)]; }
    void SetText(int field, std::string text);

    // What field does with the typed character ('\b' for Backspace). Number fields take "+", "-", ".",
    // digits and Backspace; name fields enter a to z as A to Z, complete on the blank and take
    // LegalNameChars and Backspace; everything else is dropped. A character taken ends the completion
    // under way, so that the next blank starts from the new text.
    FieldKey Key(int field, char32_t typed);

    // The next blank starts a new completion from the field's text (a field was entered, emptied, or the
    // question shown).
    void RestartCompletion() { completionPos_ = 0; }
    // The blank in name field: the first blank takes the field's text as the prefix; each blank then
    // writes the whole stored name (group included) of the next fix, in store order, whose name begins
    // with it, and returns true. After the last match (or with none, or an empty prefix) it returns false,
    // leaving the text as it is, and the next blank starts again from the first match.
    bool Complete(int field, const TFixDB& fixes);

    // The checks of OK, over the shown fields: a name field must hold exactly the whole name of a stored
    // fix (the first of that name is taken), a number field a whole decimal text (ReadReal); an empty
    // field fails. Of the two alternatives (a Distance and a Step field of one question) one may be empty,
    // but not both, and not both may hold text: then both are refused. Returns the refused fields in
    // field order: empty when every shown field passed, and then Confirm gives the operands found.
    std::vector<int> Check(const TFixDB& fixes);
    // After a Check that refused nothing: writes the operands of the shown fields into operands (the
    // others are left as they were; of two alternatives only the one given, and Step is emptied when the
    // Distance was given) and remembers the texts for the next time this question is asked.
    void Confirm(Operands& operands);

    // The texts that prompt last confirmed, by field number - 1 (empty for fields it does not show).
    Texts Recall(OperandPrompt prompt) const;

private:
    OperandPrompt prompt_ = OperandPrompt::AskNextFix;
    std::set<int> mask_;
    Texts texts_;
    std::array<int, FieldCount> fieldPos_{};           // name fields: positions found by Check
    std::array<long double, FieldCount> fieldValue_{}; // number fields: numbers read by Check
    std::string completionPrefix_;
    int completionPos_ = 0; // where the next completion search starts; 0: a new completion
    std::map<OperandPrompt, Texts> memory_;
};
