/*
 * Plays MIDI files into sample buffers with a synthesizer that lives as long as the object, while
 * each started file gets a player of its own. The player moves on as samples are rendered, so
 * without calls to render a file does not advance. The sound font is loaded on first need and kept
 * for later files.
 */
#include "ui/play/play_sound_midi.h"

#include <QFile>
#include <QStandardPaths>
#include <fluidsynth.h>

namespace velmora {
namespace {

// FluidSynth reports every instrument it loads; only its errors are of interest.
void quietFluidSynth()
{
    // Log functions belong to the whole process, not to one synthesizer, so setting them once is
    // enough.
    static bool done = false;
    if (done)
        return;
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
    done = true;
}

} // namespace

QString defaultSoundFont()
{
    const QString name = QStringLiteral("sounds/sf2/FluidR3_GM.sf2");
    const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, name);
    if (!found.isEmpty())
        return found;
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The first folder is the user's own; the system's come after it.
    return (folders.size() > 1 ? folders.at(1) : QStringLiteral("/usr/share")) + u'/' + name;
}

PlaySoundMidi::PlaySoundMidi(QString soundFont) : soundFont_(std::move(soundFont))
{
    quietFluidSynth();
    settings_ = new_fluid_settings();
    // The synthesizer takes its sample rate from the settings when it is created, so this has to
    // come first.
    fluid_settings_setnum(settings_, "synth.sample-rate", SampleRate);
    synth_ = new_fluid_synth(settings_);
}

// Torn down from the user to the used: the player needs the synthesizer, and the synthesizer needs
// the settings.
PlaySoundMidi::~PlaySoundMidi()
{
    stop();
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

bool PlaySoundMidi::loadSoundFont()
{
    // A failed attempt leaves the flag false, so the next call tries again, for instance after the
    // font has been installed.
    if (!soundFontLoaded_ && QFile::exists(soundFont_))
        soundFontLoaded_ = fluid_synth_sfload(synth_, QFile::encodeName(soundFont_).constData(), 1) != FLUID_FAILED;
    return soundFontLoaded_;
}

bool PlaySoundMidi::start(const QString& path, bool loop)
{
    stop();
    QByteArray file = QFile::encodeName(path);
    if (!loadSoundFont() || !fluid_is_midifile(file.constData()))
        return false;
    player_ = new_fluid_player(synth_);
    fluid_player_add(player_, file.constData());
    // FluidSynth takes -1 as endless repetition and 1 as a single pass.
    fluid_player_set_loop(player_, loop ? -1 : 1);
    fluid_player_play(player_);
    return true;
}

void PlaySoundMidi::stop()
{
    if (!player_)
        return;
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
    // Notes still held when the player goes would ring on; -1 means all channels, and the reset
    // keeps instruments and controllers from leaking into the next file.
    fluid_synth_all_sounds_off(synth_, -1);
    fluid_synth_system_reset(synth_);
}

bool PlaySoundMidi::isPlaying() const
{
    return player_ && fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
}

void PlaySoundMidi::render(qint16* samples, int frames)
{
    // Both channels share one buffer: left starts at index 0, right at 1, each stepping by 2,
    // which gives L R L R.
    fluid_synth_write_s16(synth_, frames, samples, 0, 2, samples, 1, 2);
}

} // namespace velmora
