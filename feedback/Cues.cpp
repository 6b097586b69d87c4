/*
 * Keeps the numbered table of sound file names and plays an entry through whichever service is
 * registered; the cue variables stay 0 until InitCues has run, and PlayCue ignores 0.
 */
#include "feedback/Cues.h"

#include <vector>

#include "settings/DisplaySettings.h"

namespace {

std::vector<std::string> cues;
SoundService* sound = nullptr;
std::function<void()> processMessages;

} // namespace

int16_t cueError = 0;
int16_t cueInput = 0;
int16_t cueQuestion = 0;
int16_t cueDone = 0;

void SetSoundService(SoundService* service) {
    sound = service;
}

void SetProcessMessagesHook(std::function<void()> hook) {
    processMessages = std::move(hook);
}

int16_t AddCue(const std::string& name) {
    cues.push_back(name.substr(0, CueNameLength));
    return static_cast<int16_t>(cues.size());
}

std::string CueFileName(int n) {
    if (n < 1 || n > CueCount())
        return {};
    return cues[static_cast<std::size_t>(n - 1)];
}

int CueCount() {
    return static_cast<int>(cues.size());
}

void PlayCue(int n) {
    if (!DisplaySettings.SoundOn)
        return;
    if (n < 1 || n > CueCount())
        return;
    const std::string file = CueFileName(n);
    if (processMessages)
        processMessages();
    // Tested only after the hook, because the messages processed there can run code that replaces
    // or removes the service.
    if (!sound)
        return;
    sound->Stop();
    sound->PlayAsync(file);
}

void InitCues() {
    cueError = AddCue("tlc_err.wav");
    cueInput = AddCue("tlc_inp.wav");
    cueQuestion = AddCue("tlc_que.wav");
    cueDone = AddCue("tlc_don.wav");
}
