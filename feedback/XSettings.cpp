/*
 * Looks up one integer by name in the raw bytes of an X settings property. XSettingsInteger walks
 * the list from its start through a Reader, which holds the position and the byte order and checks
 * each read against the end, so a list cut short before the wanted setting yields nothing.
 * EventSoundsOnIn turns that answer into an on/off switch.
 */
#include "feedback/XSettings.h"

#include <cstddef>

namespace {

constexpr std::string_view EventSoundsSetting = "Net/EnableEventSounds";

enum SettingType : uint8_t { Integer = 0, String = 1, Colour = 2 };

// Rounds up to a multiple of 4, as texts are padded in the list: 5 gives 8, 8 stays 8.
std::size_t Padded(std::size_t length) {
    return (length + 3) & ~std::size_t{3};
}

// Reads the list's numbers in its own byte order, refusing to run past its end.
class Reader {
public:
    Reader(std::string_view bytes, bool mostSignificantFirst)
        : bytes_(bytes), msbFirst_(mostSignificantFirst) {}

    bool Skip(std::size_t count) {
        // Compared with the bytes left, not added to at_, so a huge count cannot overflow; at_
        // never passes the end.
        if (count > bytes_.size() - at_)
            return false;
        at_ += count;
        return true;
    }
    bool Number(std::size_t size, uint32_t& value) {
        if (size > bytes_.size() - at_)
            return false;
        value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            // Picks the most significant byte first in either order: the bytes 01 00 give 256 with
            // msbFirst_ and 1 without.
            const auto byte = static_cast<uint8_t>(bytes_[at_ + (msbFirst_ ? i : size - 1 - i)]);
            value = (value << 8) | byte;
        }
        at_ += size;
        return true;
    }
    bool Text(std::size_t length, std::string_view& text) {
        // The second test matters where size_t has 32 bits: a length of 0xFFFFFFFD pads to 0 and
        // would pass the first.
        if (Padded(length) > bytes_.size() - at_ || length > bytes_.size() - at_)
            return false;
        text = bytes_.substr(at_, length);
        at_ += Padded(length);
        return true;
    }

private:
    std::string_view bytes_;
    bool msbFirst_;
    std::size_t at_ = 0;
};

} // namespace

std::optional<int32_t> XSettingsInteger(std::string_view property, std::string_view name) {
    if (property.empty())
        return std::nullopt;
    // The first byte is the byte order: 0 least significant first, 1 most significant first.
    Reader reader(property, property[0] == 1);
    uint32_t count = 0;
    if (!reader.Skip(4) || !reader.Skip(4) || !reader.Number(4, count))
        return std::nullopt;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t type = 0;
        uint32_t nameLength = 0;
        std::string_view settingName;
        if (!reader.Number(1, type) || !reader.Skip(1) || !reader.Number(2, nameLength) ||
            !reader.Text(nameLength, settingName) || !reader.Skip(4))
            return std::nullopt;
        uint32_t value = 0;
        switch (type) {
        case Integer:
            if (!reader.Number(4, value))
                return std::nullopt;
            if (settingName == name)
                return static_cast<int32_t>(value);
            break;
        // The text is read only to move past it and its padding to the next setting.
        case String: {
            std::string_view text;
            if (!reader.Number(4, value) || !reader.Text(value, text))
                return std::nullopt;
            break;
        }
        case Colour:
            if (!reader.Skip(8))
                return std::nullopt;
            break;
        // The size of an unknown type is unknown too, so the settings after it cannot be reached.
        default:
            return std::nullopt;
        }
        if (settingName == name)
            return std::nullopt;
    }
    return std::nullopt;
}

bool EventSoundsOnIn(std::string_view property) {
    // A missing or unreadable setting counts as 1; only a stored 0 turns the sounds off.
    return XSettingsInteger(property, EventSoundsSetting).value_or(1) != 0;
}
