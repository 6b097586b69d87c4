#include "feedback/CanberraSoundService.h"

#include <alsa/asoundlib.h>
#include <canberra.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <QtGlobal>

namespace {

// Every cue is played under this one id, which cancels whichever cue is sounding.
constexpr uint32_t CueId = 1;

constexpr char ApplicationName[] = "Tellarc";
constexpr char ApplicationId[] = TELLARC_APP_ID;

// ALSA writes every failure to open a device to the console, some lines each time; the service says
// once what matters, so ALSA's own lines are dropped. The handler is ALSA's, for the whole process:
// the program uses ALSA for nothing else.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// libcanberra and ALSA, opened by the first cue on the sound thread: the start of the program does
// not load them, nor the codecs and databases they bring with them. Null when either cannot be
// opened; then no cue sounds.
struct SoundLibraries {
    int (*create)(ca_context**);
    int (*destroy)(ca_context*);
    int (*changeProps)(ca_context*, ...);
    int (*play)(ca_context*, uint32_t, ...);
    int (*cancel)(ca_context*, uint32_t);
    int (*setAlsaErrorHandler)(snd_lib_error_handler_t);
};

template <typename Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

const SoundLibraries* OpenSoundLibraries() {
    static const SoundLibraries* const opened = []() -> const SoundLibraries* {
        // Kept open for the rest of the run, as libraries linked with the program would be.
        void* canberra = ::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        static SoundLibraries libraries{};
        if (!canberra || !alsa || !Find(canberra, "ca_context_create", libraries.create) ||
            !Find(canberra, "ca_context_destroy", libraries.destroy) ||
            !Find(canberra, "ca_context_change_props", libraries.changeProps) ||
            !Find(canberra, "ca_context_play", libraries.play) ||
            !Find(canberra, "ca_context_cancel", libraries.cancel) ||
            !Find(alsa, "snd_lib_error_set_handler", libraries.setAlsaErrorHandler))
            return nullptr;
        return &libraries;
    }();
    return opened;
}

// libcanberra loads its back ends (libcanberra-alsa.so and the like, from a folder of its own) when a
// context first plays, and unloads them when the context is destroyed. The ALSA back end plays every
// sound on a thread of its own, which may still be finishing its last instructions then and would go on
// in unmapped code. The back ends loaded by the first sound that plays are kept for the rest of the run
// instead, as libraries linked with the program would be; later contexts load the same ones again.
void KeepBackEndsLoaded() {
    static std::once_flag kept;
    std::call_once(kept, [] {
        std::vector<std::string> backEnds;
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* found) {
                const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
                const std::string_view name = path.substr(path.rfind('/') + 1);
                if (name.substr(0, 12) == "libcanberra-")
                    static_cast<std::vector<std::string>*>(found)->emplace_back(path);
                return 0;
            },
            &backEnds);
        // The handles are never closed: with RTLD_NODELETE the library stays even when libcanberra closes
        // its own.
        for (const std::string& path : backEnds)
            ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    });
}

bool IsFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

CanberraSoundService::CanberraSoundService(std::string folder) : folder_(std::move(folder)) {}

CanberraSoundService::~CanberraSoundService() {
    if (installed_)
        SetSoundService(nullptr);
    if (thread_.joinable()) {
        Stop();
        thread_.request_stop();
        thread_.join();
    }
}

void CanberraSoundService::Install() {
    SetSoundService(this);
    installed_ = true;
}

void CanberraSoundService::SetEventSoundSwitch(std::function<bool()> eventSoundsOn) {
    eventSoundsOn_ = std::move(eventSoundsOn);
}

void CanberraSoundService::Stop() {
    // Nothing has ever played before the thread exists.
    if (!thread_.joinable())
        return;
    Hand(Request{false, {}, true, Clock::now()});
}

void CanberraSoundService::PlayAsync(const std::string& fileName) {
    if (fileName.empty() || fileName.find_first_of("/\\") != std::string::npos)
        return;
    const bool enabled = !eventSoundsOn_ || eventSoundsOn_();
    Hand(Request{true, folder_ + fileName, enabled, Clock::now()});
}

void CanberraSoundService::Hand(Request request) {
    {
        const std::lock_guard lock(mutex_);
        // Never queued: a request the thread has not taken yet gives way to the new one.
        pending_ = std::move(request);
    }
    if (!thread_.joinable())
        thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
    changed_.notify_all();
}

CanberraSoundService::Report CanberraSoundService::WaitForSoundThread() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_ && !busy_; });
    return report_;
}

void CanberraSoundService::Serve(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [this] { return pending_.has_value(); })) {
        const Request request = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        const Outcome outcome = Carry(request);
        const Clock::duration latency = Clock::now() - request.made;
        lock.lock();
        busy_ = false;
        report_.outcome = outcome;
        report_.file = request.play ? request.path.substr(folder_.size()) : std::string();
        report_.backEndLoaded = context_ != nullptr;
        report_.latency = latency;
        if (outcome == Outcome::NoDevice && report_.noDeviceMessages == 0) {
            ++report_.noDeviceMessages;
            qWarning("Tellarc: no sound device could be opened; the sound cues stay silent.");
        }
        changed_.notify_all();
    }
    lock.unlock();
    if (context_) {
        const SoundLibraries* sound = OpenSoundLibraries();
        sound->cancel(context_, CueId);
        sound->destroy(context_);
        context_ = nullptr;
    }
}

CanberraSoundService::Outcome CanberraSoundService::Carry(const Request& request) {
    if (context_)
        OpenSoundLibraries()->cancel(context_, CueId);
    if (!request.play)
        return Outcome::Stopped;
    if (!IsFile(request.path))
        return Outcome::Missing;
    const SoundLibraries* sound = OpenSoundLibraries();
    if (!sound)
        return Outcome::NoDevice;
    if (!context_) {
        sound->setAlsaErrorHandler(QuietAlsa);
        if (sound->create(&context_) != CA_SUCCESS)
            return Outcome::NoDevice;
        // The desktop's sound server files the cues under the program's name, as event sounds.
        sound->changeProps(context_, CA_PROP_APPLICATION_NAME, ApplicationName, CA_PROP_APPLICATION_ID,
                           ApplicationId, CA_PROP_APPLICATION_ICON_NAME, ApplicationId, nullptr);
    }
    const int result =
        sound->play(context_, CueId, CA_PROP_MEDIA_FILENAME, request.path.c_str(), CA_PROP_MEDIA_ROLE,
                    "event", CA_PROP_CANBERRA_ENABLE, request.enabled ? "1" : "0", nullptr);
    switch (result) {
    case CA_SUCCESS:
        KeepBackEndsLoaded();
        return Outcome::Playing;
    case CA_ERROR_DISABLED:
        return Outcome::Disabled;
    case CA_ERROR_CORRUPT:
        return Outcome::Undecoded;
    default:
        // The file is there, so "not found" and every other failure is the device's or the back end's.
        return Outcome::NoDevice;
    }
}
