/*
 * Turns typed texts into operands in stages that share arrays indexed by field number minus 1.
 * Open loads the texts and the set of shown fields, Key and Complete serve the typing, and Check
 * parses the texts into positions and numbers, which Confirm copies without parsing again. Confirm
 * therefore needs a Check that refused nothing just before it, with no text changed in between.
 */
#include "operations/OperandForm.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "coordtext/FixNames.h"
#include "coordtext/NumberText.h"
#include "fixdb/FixDB.h"

const std::array<FieldPlace, TOperandForm::FieldCount>& TOperandForm::FieldPlaces() {
    // Fields 3 and 5 share row 1 left, so a question can show only one of them.
    static const std::array<FieldPlace, FieldCount> places = {{
        {0, false, FieldKind::Name},
        {0, true, FieldKind::Name},
        {1, false, FieldKind::Name},
        {1, true, FieldKind::Name},
        {1, false, FieldKind::Number},
        {2, false, FieldKind::Number},
    }};
    return places;
}

const std::vector<PromptShape>& TOperandForm::PromptShapes() {
    using enum OperandOf;
    // The first row is also what Shape falls back on for a prompt without a row of its own. The
    // order of the name fields in a row decides their order in Operands::Fix.
    static const std::vector<PromptShape> shapes = {
        {OperandPrompt::AskNextFix, {{1, "Next Fix:", NextFix}}},
        {OperandPrompt::AskFixPair, {{1, "First Fix:", NextFix}, {3, "Second Fix:", NextFix}}},
        {OperandPrompt::AskFixAt,
         {{1, "From Fix:", NextFix}, {5, "Distance:", Distance}, {6, "Azimuth:", Azimuth}}},
        {OperandPrompt::AskArcAndFix, {{1, "Arc from:", NextFix}, {2, "to:", NextFix}, {3, "Fix:", NextFix}}},
        {OperandPrompt::AskTwoArcs,
         {{1, "1st Arc from:", NextFix},
          {2, "to:", NextFix},
          {3, "2nd Arc from:", NextFix},
          {4, "to:", NextFix}}},
        {OperandPrompt::AskWaypoints,
         {{1, "From:", NextFix}, {2, "To:", NextFix}, {5, "Spacing:", Distance}, {6, "Lon. Step:", Step}}},
    };
    return shapes;
}

const PromptShape& TOperandForm::Shape(OperandPrompt prompt) {
    const auto& shapes = PromptShapes();
    const auto found = std::find_if(shapes.begin(), shapes.end(),
                                    [prompt](const PromptShape& s) { return s.Prompt == prompt; });
    return found != shapes.end() ? *found : shapes.front();
}

void TOperandForm::Open(OperandPrompt prompt) {
    prompt_ = prompt;
    mask_.clear();
    const Texts remembered = Recall(prompt);
    // Fields outside the question keep their old texts, which Check and Confirm do not read.
    for (const PromptField& field : Shape().Fields) {
        mask_.insert(field.Field);
        SetText(field.Field, remembered[static_cast<std::size_t>(field.Field - 1)]);
    }
    completionPrefix_.clear();
    completionPos_ = 0;
}

void TOperandForm::SetText(int field, std::string text) {
    if (text.size() > FieldLength)
        text.resize(FieldLength);
    texts_[static_cast<std::size_t>(field - 1)] = std::move(text);
}

FieldKey TOperandForm::Key(int field, char32_t typed) {
    FieldKey key;
    const bool backspace = typed == U'\b';
    if (PlaceOf(field).Kind == FieldKind::Number) {
        // The test against 128 must precede the narrowing to char, which could turn a wide
        // character into a legal one: U+0130 would become 0x30, the digit 0.
        if (backspace ||
            (typed < 128 && std::string_view("+-.0123456789").find(char(typed)) != std::string_view::npos))
            key.What = FieldKey::Pass;
    } else if (typed == U' ') {
        // Returns before the reset below, so that repeated blanks step through the matches of one
        // prefix.
        return {FieldKey::Complete};
    } else if (typed >= U'a' && typed <= U'z') {
        key = {FieldKey::Enter, static_cast<char>(typed - U'a' + U'A')};
    } else if (backspace ||
               (typed < 128 && LegalNameChars.find(static_cast<char>(typed)) != std::string_view::npos)) {
        key.What = FieldKey::Pass;
    }
    if (key.What != FieldKey::Drop)
        completionPos_ = 0;
    return key;
}

bool TOperandForm::Complete(int field, const TFixDB& fixes) {
    if (completionPos_ == 0) {
        completionPrefix_ = Text(field);
        completionPos_ = 1;
    }
    // With matches at positions 4 and 9, successive blanks search from 1, 5 and 10. The last finds
    // nothing, and k + 1 then gives 1, not 0, so the next round keeps the original prefix instead
    // of taking the full name now in the field.
    const int k = fixes.FindPrefix(completionPrefix_, completionPos_);
    completionPos_ = k + 1;
    if (k == 0)
        return false;
    // The whole stored name, group included, so that OK finds exactly this fix whatever ShowGroup says.
    SetText(field, fixes.At(k).Name);
    return true;
}

namespace {

// The fields of the two alternatives of shape, or {0, 0} when it has none.
std::pair<int, int> Alternatives(const PromptShape& shape) {
    // A Distance without a Step, as in AskFixAt, gives {0, 0} and so stays mandatory; AskWaypoints
    // gives {5, 6}.
    int distance = 0;
    int step = 0;
    for (const PromptField& field : shape.Fields) {
        if (field.Into == OperandOf::Distance)
            distance = field.Field;
        else if (field.Into == OperandOf::Step)
            step = field.Field;
    }
    return step != 0 && distance != 0 ? std::pair{distance, step} : std::pair{0, 0};
}

} // namespace

std::vector<int> TOperandForm::Check(const TFixDB& fixes) {
    std::vector<int> refused;
    const auto [either, other] = Alternatives(Shape());
    // The test for 0 also guards Text, which would index before the array for field 0.
    const bool oneGiven = either != 0 && Text(either).empty() != Text(other).empty();
    // The set iterates in ascending order, which puts the refused fields in field order.
    for (int field : mask_) {
        const std::string& text = Text(field);
        const auto at = static_cast<std::size_t>(field - 1);
        const bool alternative = field == either || field == other;
        if (alternative && !oneGiven) {
            refused.push_back(field);
            continue;
        }
        // An alternative left empty passes here, but its fieldValue_ keeps whatever an earlier
        // Check stored.
        bool passed = alternative && text.empty();
        if (!text.empty()) {
            if (PlaceOf(field).Kind == FieldKind::Number) {
                long double value = 0;
                passed = ReadReal(text, value);
                if (passed)
                    fieldValue_[at] = value;
            } else {
                fieldPos_[at] = fixes.IndexOfName(text);
                passed = fieldPos_[at] != 0;
            }
        }
        if (!passed)
            refused.push_back(field);
    }
    return refused;
}

void TOperandForm::Confirm(Operands& operands) {
    int fix = 0;
    Texts& memory = memory_[prompt_];
    for (const PromptField& field : Shape().Fields) {
        const auto at = static_cast<std::size_t>(field.Field - 1);
        switch (field.Into) {
        case OperandOf::NextFix:
            // Counts name fields only: fields 1 and 3 of AskFixPair fill Fix[0] and Fix[1].
            operands.Fix[fix++] = fieldPos_[at];
            break;
        case OperandOf::Distance:
            // The text decides, not the number, because fieldValue_ may be left from an earlier
            // Check.
            if (!texts_[at].empty())
                operands.Distance = fieldValue_[at];
            break;
        case OperandOf::Azimuth:
            operands.Azimuth = fieldValue_[at];
            break;
        case OperandOf::Step:
            if (texts_[at].empty())
                operands.Step.reset();
            else
                operands.Step = fieldValue_[at];
            break;
        }
        memory[at] = texts_[at];
    }
}

TOperandForm::Texts TOperandForm::Recall(OperandPrompt prompt) const {
    // Uses find because this const lookup must not add an entry for a question never confirmed.
    const auto found = memory_.find(prompt);
    return found != memory_.end() ? found->second : Texts{};
}
