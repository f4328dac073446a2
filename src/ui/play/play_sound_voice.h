#pragma once
// One voice of the play-test's sound: it plays one file at a time.
#include <QString>

namespace velmora {

class PlaySoundVoice {
public:
    virtual ~PlaySoundVoice() = default;
    // Plays the file from its start, ending what the voice played before.
    virtual void start(const QString& path, bool loop) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

// A voice that plays nothing; it counts as playing from start until stop,
// so that the rules between voices stay the same without an audio device.
class PlaySoundSilentVoice : public PlaySoundVoice {
public:
    void start(const QString&, bool) override { playing_ = true; }
    void stop() override { playing_ = false; }
    bool isPlaying() const override { return playing_; }

private:
    bool playing_ = false;
};

} // namespace velmora
