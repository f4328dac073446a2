#pragma once
// MIDI files rendered by FluidSynth with a General MIDI sound font. The
// synthesizer only renders on request; PlaySoundMidiOutput feeds an audio
// device from it, tests call render directly.
#include <QString>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace velmora {

// The General MIDI sound font of Debian's fluid-soundfont-gm, looked up in
// the system's data folders (XDG_DATA_DIRS: /usr/local/share, /usr/share, ...);
// where it is nowhere, the path it would have in the first of them.
QString defaultSoundFont();

class PlaySoundMidi {
public:
    static constexpr int SampleRate = 44100;

    explicit PlaySoundMidi(QString soundFont = defaultSoundFont());
    ~PlaySoundMidi();
    PlaySoundMidi(const PlaySoundMidi&) = delete;
    PlaySoundMidi& operator=(const PlaySoundMidi&) = delete;

    // Loads the sound font if it is not loaded yet; false when it cannot be read.
    bool loadSoundFont();
    // Plays the file from its start, ending the one before. False when the
    // sound font or the file cannot be read; nothing plays then.
    bool start(const QString& path, bool loop);
    void stop();
    bool isPlaying() const;
    // Renders the next frames, 2 × frames interleaved 16-bit stereo samples;
    // silence once the file has ended or nothing plays.
    void render(qint16* samples, int frames);

private:
    QString soundFont_;
    bool soundFontLoaded_ = false;
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
};

} // namespace velmora
