#pragma once
// The desktop's settings as the X settings manager publishes them (the property _XSETTINGS_SETTINGS
// of the owner of the selection _XSETTINGS_S<screen>): a byte order, a serial and a list of named
// integers, strings and colours.

#include <cstdint>
#include <optional>
#include <string_view>

// The integer setting called name in the property's bytes; nothing when it is missing, is not an
// integer, or the bytes do not hold a well-formed list up to it.
std::optional<int32_t> XSettingsInteger(std::string_view property, std::string_view name);

// The desktop's switch for event sounds, as the property gives it: on when the setting is missing.
bool EventSoundsOnIn(std::string_view property);
