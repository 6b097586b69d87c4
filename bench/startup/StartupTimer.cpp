// Times programs from their start to the mapping of their window:
//
//   StartupTimer RUNS TITLE PROGRAM [TITLE PROGRAM ...]
//
// Each run starts PROGRAM and waits until the X server maps a top-level window whose name is TITLE,
// then ends the program. The programs take turns, RUNS times each; the median per program is printed
// in milliseconds, one line each ("median_ms PROGRAM"). Run it on a display without a window manager,
// so that the program's windows are children of the root window.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string WindowName(xcb_connection_t* x, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(x, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(x, cookie, nullptr), &std::free);
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

// Milliseconds from the start of program to the mapping of its window titled title; -1 on failure.
double TimeOneStart(xcb_connection_t* x, const std::string& title, const char* program) {
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    char* argv[] = {const_cast<char*>(program), nullptr};
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0)
        return -1;
    double elapsed = -1;
    // Ten seconds at most, and not past the end of the program.
    while (elapsed < 0 && Clock::now() - start < std::chrono::seconds(10) &&
           waitpid(child, nullptr, WNOHANG) == 0) {
        xcb_generic_event_t* event = xcb_poll_for_event(x);
        if (!event) {
            pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
            poll(&fd, 1, 20);
            continue;
        }
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
        std::free(event);
        if (mapped && WindowName(x, window) == title)
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Events of the program's windows that came after the one waited for.
    while (xcb_generic_event_t* event = xcb_poll_for_event(x))
        std::free(event);
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s RUNS TITLE PROGRAM [TITLE PROGRAM ...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const int programs = (argc - 2) / 2;
    std::vector<std::vector<double>> times(programs);
    for (int run = 0; run < runs; ++run) {
        for (int p = 0; p < programs; ++p) {
            const double ms = TimeOneStart(x, argv[2 + 2 * p], argv[3 + 2 * p]);
            if (ms < 0) {
                std::fprintf(stderr, "%s showed no window titled \"%s\"\n", argv[3 + 2 * p], argv[2 + 2 * p]);
                return 1;
            }
            times[p].push_back(ms);
        }
    }
    for (int p = 0; p < programs; ++p) {
        std::vector<double>& t = times[p];
        std::sort(t.begin(), t.end());
        std::printf("%.1f %s\n", t[t.size() / 2], argv[3 + 2 * p]);
    }
    xcb_disconnect(x);
    return 0;
}
