/*
 * Reads the event sound switch from the window that owns the X settings selection. A break
 * anywhere in the chain of connection, atoms, owner and property gives true, so a failed lookup
 * does not silence a cue. Each call that gets past the connection test waits for the X server's
 * replies.
 */
#include "feedback/DesktopEventSounds.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "feedback/XSettings.h"

namespace {

// xcb allocates its replies with malloc and leaves freeing them to the caller.
template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* x, const std::string& name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<uint16_t>(name.size()), name.c_str()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

bool DesktopEventSoundsOn() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* x = x11 ? x11->connection() : nullptr;
    if (!x)
        return true;
    // The manager of the first screen, where the program's windows are.
    static const xcb_atom_t selection = Atom(x, "_XSETTINGS_S0");
    static const xcb_atom_t settings = Atom(x, "_XSETTINGS_SETTINGS");
    if (selection == XCB_ATOM_NONE || settings == XCB_ATOM_NONE)
        return true;
    // Asked anew each time, unlike the atoms, which stay the same for the life of the X server:
    // the manager can start, end or change.
    const Owned<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr), &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return true;
    // The whole list, which is a few kilobytes at most.
    const Owned<xcb_get_property_reply_t> property(
        xcb_get_property_reply(x, xcb_get_property(x, 0, owner->owner, settings, settings, 0, 1 << 16),
                               nullptr),
        &std::free);
    // A property that does not exist comes back with format 0, so this test covers it too.
    if (!property || property->format != 8)
        return true;
    const std::string_view bytes(static_cast<const char*>(xcb_get_property_value(property.get())),
                                 static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
    return EventSoundsOnIn(bytes);
}
