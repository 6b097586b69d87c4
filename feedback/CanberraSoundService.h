#pragma once
// The sound service of the windows: plays the cue files beside the program as desktop event sounds,
// through libcanberra, on a thread of its own. Nothing of the sound system is made before the first
// cue: the thread, the libraries (libcanberra and ALSA, opened then rather than linked), the sound
// context and its audio back end start when a cue is first played, so the start of the program does
// not pay for them. Playing and stopping never wait for the sound, nor for
// the back end: the window's thread hands the request over and goes on.
//
// Requests are never queued: a cue that the sound thread has not started yet when the next request
// comes is dropped for it. A file that is missing or cannot be decoded is skipped without a message;
// a machine without a sound device stays silent, with one line on the console the first time. The
// desktop's switch for event sounds is read for every cue: off, libcanberra refuses the cue.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "feedback/Cues.h"

struct ca_context;

class CanberraSoundService : public SoundService {
public:
    using Clock = std::chrono::steady_clock;

    // The service of the cue files in folder (a path ending in a separator, in the file system's
    // encoding); nothing is started yet.
    explicit CanberraSoundService(std::string folder);
    // Unregisters itself if it is PlayCue's service, cancels the sound now playing and ends the thread.
    ~CanberraSoundService() override;
    CanberraSoundService(const CanberraSoundService&) = delete;
    CanberraSoundService& operator=(const CanberraSoundService&) = delete;

    // Makes this the service that PlayCue uses.
    void Install();
    // Where the desktop's switch for event sounds is read, on the calling thread, once per cue: true
    // plays. Without one, cues play.
    void SetEventSoundSwitch(std::function<bool()> eventSoundsOn);

    // Cancels the sound now playing. Returns at once.
    void Stop() override;
    // Cancels the sound now playing and starts fileName of the folder; returns at once. Names with a
    // folder part are refused: the service plays only the files beside the program.
    void PlayAsync(const std::string& fileName) override;

    // What the sound thread did with the last request it took.
    enum class Outcome {
        None,      // no request taken yet
        Stopped,   // a stop
        Missing,   // the file does not exist: skipped
        Playing,   // libcanberra took the file and plays it
        Disabled,  // the desktop's switch is off: refused
        Undecoded, // the file cannot be decoded: skipped
        NoDevice,  // no back end or no device could play it
    };
    struct Report {
        Outcome outcome = Outcome::None;
        std::string file;           // the file of a cue, "" for a stop
        bool backEndLoaded = false; // the sound context exists
        Clock::duration latency{};  // from the request to libcanberra's return
        int noDeviceMessages = 0;   // lines written to the console about the device
    };
    // Waits until the sound thread has taken every request handed to it, and tells what it did with
    // the last one. Before the first request it answers at once, and starts nothing.
    Report WaitForSoundThread();

private:
    struct Request {
        bool play = false;
        std::string path;
        bool enabled = true;
        Clock::time_point made;
    };

    void Hand(Request request);
    void Serve(std::stop_token stop);
    Outcome Carry(const Request& request);

    const std::string folder_;
    std::function<bool()> eventSoundsOn_;
    bool installed_ = false;

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<Request> pending_;
    bool busy_ = false;
    Report report_;
    ca_context* context_ = nullptr; // the sound thread's alone
    std::jthread thread_;           // last: it goes first
};
