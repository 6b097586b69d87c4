// Times programs from their start to the mapping of their window, and weighs them after the start:
//
//   StartupTimer RUNS TITLE PROGRAM [TITLE PROGRAM ...]
//
// Each run starts PROGRAM and waits until the X server maps a top-level window whose name is TITLE,
// lets the program settle for a moment, reads its resident memory, then ends it. The programs take
// turns, RUNS times each; the medians per program are printed, one line each ("median_ms median_kB
// PROGRAM"). Run it on a display without a window manager, so that the program's windows are children
// of the root window.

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
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How long a program is left to finish its start (the first paint, what its loop does first) after
// its window is mapped, before its memory is read.
constexpr auto SettleTime = std::chrono::milliseconds(400);

struct Start {
    double ms = -1;
    long residentKb = -1;
};

// VmRSS of the process, in kB; -1 when it cannot be read.
long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = -1;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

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

// Milliseconds from the start of program to the mapping of its window titled title, and its resident
// memory once it has settled; -1 on failure.
Start TimeOneStart(xcb_connection_t* x, const std::string& title, const char* program) {
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    char* argv[] = {const_cast<char*>(program), nullptr};
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0)
        return {};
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
    long resident = -1;
    if (elapsed >= 0) {
        // Its windows' events are left to the program meanwhile; they are dropped below.
        const Clock::time_point settled = Clock::now() + SettleTime;
        while (Clock::now() < settled && waitpid(child, nullptr, WNOHANG) == 0)
            poll(nullptr, 0, 20);
        resident = ResidentKb(child);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Events of the program's windows that came after the one waited for.
    while (xcb_generic_event_t* event = xcb_poll_for_event(x))
        std::free(event);
    return {elapsed, resident};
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
    std::vector<std::vector<long>> memory(programs);
    for (int run = 0; run < runs; ++run) {
        for (int p = 0; p < programs; ++p) {
            const Start one = TimeOneStart(x, argv[2 + 2 * p], argv[3 + 2 * p]);
            if (one.ms < 0) {
                std::fprintf(stderr, "%s showed no window titled \"%s\"\n", argv[3 + 2 * p], argv[2 + 2 * p]);
                return 1;
            }
            times[p].push_back(one.ms);
            memory[p].push_back(one.residentKb);
        }
    }
    for (int p = 0; p < programs; ++p) {
        std::vector<double>& t = times[p];
        std::vector<long>& m = memory[p];
        std::sort(t.begin(), t.end());
        std::sort(m.begin(), m.end());
        std::printf("%.1f %ld %s\n", t[t.size() / 2], m[m.size() / 2], argv[3 + 2 * p]);
    }
    xcb_disconnect(x);
    return 0;
}
