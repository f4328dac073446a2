#pragma once
// The sound of a play-test, as the game's SndLoad, Snd and SndOff use it.
#include <QString>

namespace velmora {

class PlaySound {
public:
    virtual ~PlaySound() = default;

    // Registers the file under slot (0–255), replacing what the slot held;
    // nothing plays yet. loop: the sound repeats until it is stopped. False
    // when the file is a WAV that cannot be read (the game stops with an
    // error there, as HSP does); other files are only looked at when played.
    virtual bool load(int slot, const QString& path, bool loop) = 0;
    // Plays the slot's sound; a slot never loaded plays nothing.
    virtual void play(int slot) = 0;
    // Stops every sound.
    virtual void stopAll() = 0;
};

} // namespace velmora
