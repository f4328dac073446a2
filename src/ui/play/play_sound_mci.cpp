/*
 * Plays one sound file per object by sending text commands to MCI, which knows the opened file by
 * its alias. start opens the file under the alias and plays it, stop closes it, and open_ records
 * whether the alias names an open device at present. Looping is done by polling: a timer asks for
 * the mode and plays from 0 again once the answer is "stopped".
 */
#include "ui/play/play_sound_mci.h"

#ifdef _WIN32
#include <QDir>

#include <windows.h>
#include <mmsystem.h>

namespace velmora {
namespace {

// Sends one MCI command; its answer in *answer, the system's reason for a
// failure in *reason.
bool send(const QString& command, QString* answer = nullptr, QString* reason = nullptr)
{
    wchar_t buffer[256] = {};
    const MCIERROR error = mciSendStringW(reinterpret_cast<const wchar_t*>(command.utf16()), buffer,
                                          sizeof buffer / sizeof buffer[0], nullptr);
    if (error != 0) {
        if (reason) {
            wchar_t text[256] = {};
            mciGetErrorStringW(error, text, sizeof text / sizeof text[0]);
            *reason = QString::fromWCharArray(text);
        }
        return false;
    }
    if (answer)
        *answer = QString::fromWCharArray(buffer);
    return true;
}

QString deviceType(PlaySoundMci::Device device)
{
    switch (device) {
    case PlaySoundMci::Device::Sequencer: return QStringLiteral("sequencer");
    case PlaySoundMci::Device::WaveAudio: return QStringLiteral("waveaudio");
    case PlaySoundMci::Device::MpegVideo: return QStringLiteral("mpegvideo");
    }
    return {};
}

} // namespace

PlaySoundMci::PlaySoundMci(Device device, QString alias) : device_(device), alias_(std::move(alias))
{
    loopTimer_.setInterval(200);
    // Checked every 200 ms, so a looping file that ends just after one tick is silent for about
    // 200 ms before it starts again.
    QObject::connect(&loopTimer_, &QTimer::timeout, [this] {
        QString mode;
        if (open_ && send(QStringLiteral("status %1 mode").arg(alias_), &mode) && mode == u"stopped")
            send(QStringLiteral("play %1 from 0").arg(alias_));
    });
}

PlaySoundMci::~PlaySoundMci()
{
    stop();
}

bool PlaySoundMci::start(const QString& path, bool loop, QString* reason)
{
    // Frees the alias first: MCI refuses to open a second device under an alias still in use.
    stop();
    // File names on Windows cannot hold a double quote, so quoting is safe.
    const QString open = QStringLiteral("open \"%1\" type %2 alias %3")
                             .arg(QDir::toNativeSeparators(path), deviceType(device_), alias_);
    if (!send(open, nullptr, reason))
        return false;
    open_ = true;
    if (!send(QStringLiteral("play %1 from 0").arg(alias_), nullptr, reason)) {
        // open_ is already true here, so this closes the device that opened but would not play,
        // and the alias is free for the next start.
        stop();
        return false;
    }
    if (loop)
        loopTimer_.start();
    return true;
}

void PlaySoundMci::stop()
{
    loopTimer_.stop();
    // Closing also ends the playback, so no stop command is sent before it.
    if (open_)
        send(QStringLiteral("close %1").arg(alias_));
    open_ = false;
}

bool PlaySoundMci::isPlaying() const
{
    QString mode;
    return open_ && send(QStringLiteral("status %1 mode").arg(alias_), &mode) && mode == u"playing";
}

bool windowsHasWaveOutput()
{
    return waveOutGetNumDevs() > 0;
}

} // namespace velmora
#endif
