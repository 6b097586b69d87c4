#pragma once
// The sound service of the windows: plays the cue files beside the program with Qt's sound effects.
// The files of the cue table are loaded once, by PreloadCues, which the program calls when its main
// window is up: the sound system and its threads start off the path to the first paint. A cue played
// before that is loaded when it is played. Playing never waits for the sound, and a cue file that is
// missing or cannot be decoded, or a machine without an audio device, is skipped without a message to
// the user.

#include <QHash>
#include <QObject>
#include <QString>
#include <string>

#include "feedback/Cues.h"

class QSoundEffect;

class QtSoundService : public QObject, public SoundService {
    Q_OBJECT

public:
    // The service of the cue files in folder, a path ending in a separator; nothing is loaded yet.
    explicit QtSoundService(const QString& folder, QObject* parent = nullptr);
    // Unregisters itself if it is PlayCue's service.
    ~QtSoundService() override;

    // Makes this the service that PlayCue uses.
    void Install();

    // Loads every cue file of the cue table (CueFileName 1 to CueCount) found in the folder, those not
    // loaded yet. Call it after the cue table has been filled (StartCore).
    void PreloadCues();

    // Loads one more file of folder, unless it is loaded already or does not exist. Names with a folder
    // part are refused: the service plays only the files beside the program.
    void Preload(const std::string& fileName);

    // Stops the cue now playing, if any. Does not wait.
    void Stop() override;
    // Stops the cue now playing and starts fileName; returns at once. A name that is not loaded (its
    // file missing at start) is tried once more, for a file that appeared later, and otherwise skipped.
    void PlayAsync(const std::string& fileName) override;

    // The effect loaded for fileName, or nullptr when its file was missing.
    QSoundEffect* Effect(const std::string& fileName) const;
    // The effect last started and not stopped since, or nullptr.
    QSoundEffect* Current() const { return current_; }

private:
    QString folder_;
    QHash<QString, QSoundEffect*> effects_;
    QSoundEffect* current_ = nullptr;
    bool installed_ = false;
};
