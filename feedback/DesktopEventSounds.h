#pragma once
// The desktop's switch for event sounds, read from its X settings manager each time it is asked: the
// desktops' sound settings publish it there (Net/EnableEventSounds) for every program of the session.

// False only when the desktop has turned event sounds off; true without an X display, without a
// settings manager or without the setting.
bool DesktopEventSoundsOn();
