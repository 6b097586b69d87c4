/*
 * Checks the reading of integer settings from an XSETTINGS byte list and the event sound switch
 * that depends on it. SettingsList builds well-formed lists in either byte order by chained calls;
 * the tests then read them whole, cut short or with single bytes overwritten. Those offsets rely
 * on the layout built here: a 12-byte head with the count at 8, then the first setting.
 */
#include <gtest/gtest.h>

#include <string>

#include "feedback/XSettings.h"

namespace {

// Builds the bytes of a settings list as a settings manager publishes them, in either byte order.
class SettingsList {
public:
    explicit SettingsList(bool msbFirst) : msbFirst_(msbFirst) {
        bytes_ += static_cast<char>(msbFirst ? 1 : 0);
        bytes_ += std::string(3, '\0');
        Number(4, 7); // serial
        Number(4, 0); // count, set by each setting
    }
    SettingsList& Integer(const std::string& name, int32_t value) {
        Head(0, name);
        Number(4, static_cast<uint32_t>(value));
        return Counted();
    }
    SettingsList& String(const std::string& name, const std::string& value) {
        Head(1, name);
        // The length written is that of the text alone; a reader must round it up to a multiple of
        // 4 to find the next setting.
        Number(4, static_cast<uint32_t>(value.size()));
        Padded(value);
        return Counted();
    }
    SettingsList& Colour(const std::string& name) {
        Head(2, name);
        bytes_ += std::string(8, '\x40');
        return Counted();
    }
    // The reference dies with the list, so a chain on a temporary must be copied in the same
    // statement, as the tests do by storing it in a std::string.
    const std::string& Bytes() const { return bytes_; }

private:
    void Number(std::size_t size, uint32_t value) {
        for (std::size_t i = 0; i < size; ++i) {
            // The value 7 in four bytes gives 0, 0, 0, 7 with the most significant byte first, and
            // 7, 0, 0, 0 otherwise.
            const std::size_t shift = 8 * (msbFirst_ ? size - 1 - i : i);
            bytes_ += static_cast<char>((value >> shift) & 0xff);
        }
    }
    void Padded(const std::string& text) {
        bytes_ += text;
        // The outer remainder keeps a length of 8 at no padding instead of 4; the 21 characters of
        // "Net/EnableEventSounds" get 3 zeros.
        bytes_ += std::string((4 - text.size() % 4) % 4, '\0');
    }
    void Head(uint8_t type, const std::string& name) {
        bytes_ += static_cast<char>(type);
        bytes_ += '\0';
        Number(2, static_cast<uint32_t>(name.size()));
        Padded(name);
        Number(4, 3); // serial of the last change
    }
    // Runs after a setting is complete. Number only appends, so the bytes are cut back to the
    // first 8, the new count is written, and everything from offset 12 is put back.
    SettingsList& Counted() {
        ++count_;
        const std::string head = bytes_.substr(0, 8);
        std::string rest = bytes_.substr(12);
        bytes_ = head;
        Number(4, count_);
        bytes_ += rest;
        return *this;
    }

    bool msbFirst_;
    uint32_t count_ = 0;
    std::string bytes_;
};

TEST(XSettings, FindsAnIntegerAmongStringsAndColoursInEitherByteOrder) {
    for (const bool msbFirst : {false, true}) {
        SettingsList list(msbFirst);
        // The integers stand behind settings of other types, so they are found only if each of
        // those is skipped by its right size.
        list.String("Net/ThemeName", "Adwaita").Colour("Gtk/Color").Integer("Net/EnableEventSounds", 0);
        list.String("Net/SoundThemeName", "freedesktop").Integer("Xft/DPI", 98304);
        EXPECT_EQ(XSettingsInteger(list.Bytes(), "Net/EnableEventSounds"), 0) << msbFirst;
        // Unlike 0, 98304 shows a wrong byte order: reversed it would read as 8388864.
        EXPECT_EQ(XSettingsInteger(list.Bytes(), "Xft/DPI"), 98304) << msbFirst;
        EXPECT_EQ(XSettingsInteger(list.Bytes(), "Net/ThemeName"), std::nullopt) << msbFirst;
        EXPECT_EQ(XSettingsInteger(list.Bytes(), "Net/Missing"), std::nullopt) << msbFirst;
        EXPECT_FALSE(EventSoundsOnIn(list.Bytes())) << msbFirst;
    }
}

TEST(XSettings, EventSoundsOnUnlessTheDesktopTurnsThemOff) {
    struct Case {
        const char* what;
        std::string bytes;
        bool on;
    };
    // 48 bytes: the head, 4 for type, pad and name length, 24 for the padded name, 4 for the
    // serial and 4 for the value. Cutting 2 leaves half the value; cutting at 20 leaves only
    // "Net/" of the name.
    const std::string off = SettingsList(false).Integer("Net/EnableEventSounds", 0).Bytes();
    const Case cases[] = {
        {"switched on", SettingsList(false).Integer("Net/EnableEventSounds", 1).Bytes(), true},
        {"switched off", off, false},
        {"not published", SettingsList(true).Integer("Net/EnableInputFeedbackSounds", 0).Bytes(), true},
        {"published as a text", SettingsList(false).String("Net/EnableEventSounds", "0").Bytes(), true},
        {"no list", "", true},
        // A list cut short or claiming more than it holds is read up to where it is whole.
        {"cut inside the value", off.substr(0, off.size() - 2), true},
        {"cut inside the name", off.substr(0, 20), true},
        {"only the head", off.substr(0, 12), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventSoundsOnIn(c.bytes), c.on) << c.what;
}

TEST(XSettings, UnknownTypeOrLengthsPastTheEndEndTheReading) {
    std::string list = SettingsList(false).Integer("Net/EnableEventSounds", 0).Bytes();
    std::string unknown = list;
    // Offset 12 is the type of the first setting; the types built above are 0 to 2.
    unknown[12] = 5;
    EXPECT_EQ(XSettingsInteger(unknown, "Net/EnableEventSounds"), std::nullopt);
    std::string longName = list;
    // Offsets 14 and 15 hold the name length, now 65535 and far past the end.
    longName[14] = '\xff';
    longName[15] = '\xff';
    EXPECT_EQ(XSettingsInteger(longName, "Net/EnableEventSounds"), std::nullopt);
    // A count larger than the settings held: what is there is still found.
    std::string moreCounted = list;
    // The low byte of the count in this byte order, so the list claims 9 settings and holds 1.
    moreCounted[8] = 9;
    EXPECT_EQ(XSettingsInteger(moreCounted, "Net/EnableEventSounds"), 0);
}

} // namespace
