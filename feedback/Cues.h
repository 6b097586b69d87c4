#pragma once
// The sound cues: a table of sound file names numbered from 1, filled at start-up, and PlayCue, which
// plays one of them through the platform's sound service.

#include <cstdint>
#include <functional>
#include <string>

inline constexpr std::size_t CueNameLength = 12;

// What the platform offers: asynchronous playing of a named file (a name without a folder; where it is
// looked for is the service's business), a stop of the sound now playing, and never a default sound in
// place of a missing file. Neither call may wait for the sound.
class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void Stop() = 0;
    virtual void PlayAsync(const std::string& fileName) = 0;
};

// The service PlayCue uses; nullptr (the start) plays nothing. The caller keeps ownership.
void SetSoundService(SoundService* service);
// "Let the user interface process its pending messages": the window layer fills it; empty does nothing.
void SetProcessMessagesHook(std::function<void()> hook);

// Stores name (cut to 12 characters) as entry count + 1 and returns its number.
int16_t AddCue(const std::string& name);
// The file name of cue n (1-based), or "" for a number outside the table.
std::string CueFileName(int n);
int CueCount();

// Nothing when SoundOn is off or n is not a cue; otherwise lets the windows paint, stops the sound still
// playing and starts cue n asynchronously. Cues are never queued.
void PlayCue(int n);

extern int16_t cueError;    // the error box; a refused OK; a type-ahead search that matches nothing
extern int16_t cueInput;    // the operation input panel or the fix input dialog opens
extern int16_t cueQuestion; // the question box
extern int16_t cueDone;     // an operation's result is logged

// The cue table's start-up step: adds the four cues in their fixed order.
void InitCues();
