// The play-test's sound: the rules between its voices, silent play without an
// audio device, and MIDI rendered by the synthesizer.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

#include "ui/play/play_sound_banks.h"
#ifdef _WIN32
#include "ui/play/play_sound_mci.h"
#else
#include "ui/play/play_sound_midi.h"
#endif
#include "ui/play/play_sound_qt.h"

using namespace velmora;

namespace {

// Writes what the voices are asked to do into one shared log.
class LoggingVoice : public PlaySoundVoice {
public:
    LoggingVoice(QString name, QStringList& log) : name_(std::move(name)), log_(log) {}
    void start(const QString& path, bool loop) override
    {
        log_ << name_ + u" start "_qs + QFileInfo(path).fileName() + (loop ? u" loop"_qs : QString());
        playing_ = true;
    }
    void stop() override
    {
        log_ << name_ + u" stop"_qs;
        playing_ = false;
    }
    bool isPlaying() const override { return playing_; }

private:
    QString name_;
    QStringList& log_;
    bool playing_ = false;
};

// A standard MIDI file of one track: middle C held for a quarter note (0.5 s).
QByteArray shortMidi()
{
    QByteArray track = QByteArray::fromHex("00c000" "00903c64" "6080" "3c00" "00ff2f00");
    QByteArray file = QByteArray::fromHex("4d546864000000060000000100" "60" "4d54726b");
    for (int shift : {24, 16, 8, 0})
        file += static_cast<char>((track.size() >> shift) & 0xFF);
    return file + track;
}

#ifdef _WIN32
// A mono 8 kHz 16-bit WAV file of a 0.2 s square tone.
QByteArray shortWav()
{
    const int frames = 1600;
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        const qint16 v = (i / 10) % 2 ? 8000 : -8000;
        data += static_cast<char>(v & 0xFF);
        data += static_cast<char>((v >> 8) & 0xFF);
    }
    auto le32 = [](quint32 v) {
        QByteArray b;
        for (int i = 0; i < 4; ++i)
            b += static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    QByteArray fmt = QByteArray::fromHex("0100" "0100") + le32(8000) + le32(16000) + QByteArray::fromHex("0200" "1000");
    QByteArray body = "WAVE" + QByteArray("fmt ") + le32(fmt.size()) + fmt + QByteArray("data") + le32(data.size()) + data;
    return "RIFF" + le32(body.size()) + body;
}
#endif

#ifndef _WIN32
// Sample peaks of a sounding note and of silence (the synthesizer dithers by a step or two).
constexpr int Loud = 500;
constexpr int Quiet = 50;

// The loudest sample of the next seconds of the synthesizer's output.
int loudest(PlaySoundMidi& midi, double seconds)
{
    int frames = static_cast<int>(seconds * PlaySoundMidi::SampleRate);
    std::vector<qint16> samples(static_cast<std::size_t>(frames) * 2);
    midi.render(samples.data(), frames);
    int peak = 0;
    for (qint16 sample : samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}
#endif

} // namespace

class TestPlaySound : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString file(const QString& name, qint64 size = 64)
    {
        QString path = dir_.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.resize(size);
        return path;
    }

private slots:
    void voiceRules_data()
    {
        // Each step: "load SLOT FILE [loop]", "play SLOT" or "off".
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("effect") << QStringList{u"load 1 door.wav"_qs, u"play 1"_qs}
                                << QStringList{u"pcm start door.wav"_qs};
        QTest::newRow("midi music under a wav effect")
            << QStringList{u"load 2 town.mid loop"_qs, u"play 2"_qs, u"load 1 door.wav"_qs, u"play 1"_qs}
            << QStringList{u"media start town.mid loop"_qs, u"pcm start door.wav"_qs};
        QTest::newRow("wav music ended by a wav effect")
            << QStringList{u"load 2 town.wav loop"_qs, u"play 2"_qs, u"load 1 door.wav"_qs, u"play 1"_qs}
            << QStringList{u"pcm start town.wav loop"_qs, u"pcm start door.wav"_qs};
        QTest::newRow("media while media plays stops everything")
            << QStringList{u"load 1 door.wav"_qs, u"load 2 town.mid loop"_qs, u"load 3 bell.mid"_qs,
                           u"play 2"_qs, u"play 1"_qs, u"play 3"_qs}
            << QStringList{u"media start town.mid loop"_qs, u"pcm start door.wav"_qs, u"pcm stop"_qs,
                           u"media stop"_qs, u"media start bell.mid"_qs};
        QTest::newRow("off stops both") << QStringList{u"off"_qs} << QStringList{u"pcm stop"_qs, u"media stop"_qs};
        QTest::newRow("slot never loaded") << QStringList{u"play 7"_qs} << QStringList{};
        QTest::newRow("loading again replaces")
            << QStringList{u"load 1 door.wav"_qs, u"load 1 bell.mid"_qs, u"play 1"_qs}
            << QStringList{u"media start bell.mid"_qs};
        QTest::newRow("a large wav plays as media")
            << QStringList{u"load 2 long.wav loop"_qs, u"play 2"_qs} << QStringList{u"media start long.wav loop"_qs};
        QTest::newRow("missing wav is refused and not played")
            << QStringList{u"load 1 door.wav"_qs, u"load 1 missing.wav"_qs, u"play 1"_qs} << QStringList{};
    }

    void voiceRules()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        QStringList log;
        PlaySoundBanks banks(std::make_unique<LoggingVoice>(u"pcm"_qs, log),
                             std::make_unique<LoggingVoice>(u"media"_qs, log));
        for (const QString& name : {u"door.wav"_qs, u"town.wav"_qs, u"town.mid"_qs, u"bell.mid"_qs})
            file(name);
        file(u"long.wav"_qs, PcmWavLimit);
        for (const QString& step : steps) {
            QStringList words = step.split(u' ');
            if (words[0] == u"load") {
                bool known = words[2] != u"missing.wav";
                QCOMPARE(banks.load(words[1].toInt(), dir_.filePath(words[2]), words.size() > 3), known);
            } else if (words[0] == u"play") {
                banks.play(words[1].toInt());
            } else {
                banks.stopAll();
            }
        }
        QCOMPARE(log, expected);
    }

    void silentPlaySaysSoOnce()
    {
        QStringList notices;
        auto sound = createPlaySound([&](const QString& text) { notices << text; }, true);
        QVERIFY(sound->load(1, file(u"door.wav"_qs), false));
        sound->play(1);
        QVERIFY(sound->load(2, file(u"town.mid"_qs), true));
        sound->play(2);
        sound->stopAll();
        QVERIFY(!sound->load(3, dir_.filePath(u"missing.wav"_qs), false));
        QCOMPARE(notices, QStringList{silentPlayNotice()});
    }

#ifdef _WIN32
    // Windows plays MIDI with its own synthesizer (MCI), which tells only
    // whether it plays.
    void midiPlaysThroughTheSystemSynthesizer()
    {
        QString path = dir_.filePath(u"note.mid"_qs);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(shortMidi());
        out.close();
        PlaySoundMci midi(PlaySoundMci::Device::Sequencer, u"test_midi"_qs);
        QString reason;
        if (!midi.start(path, true, &reason))
            QSKIP(qPrintable(u"this system has no MIDI device: "_qs + reason));
        QVERIFY(midi.isPlaying());
        QTest::qWait(1500);   // past the end of the note: the loop starts it again
        QVERIFY(midi.isPlaying());
        midi.stop();
        QVERIFY(!midi.isPlaying());
    }

    void midiRefusesWhatIsNoMidiFile()
    {
        PlaySoundMci midi(PlaySoundMci::Device::Sequencer, u"test_midi"_qs);
        QString reason;
        QVERIFY(!midi.start(file(u"town.mid"_qs), true, &reason));   // zero bytes
        QVERIFY(!reason.isEmpty());
        QVERIFY(!midi.isPlaying());
    }

    // WAV plays through the waveaudio device, so the Windows build needs no
    // Qt Multimedia; a looping file keeps playing past its end.
    void wavPlaysThroughTheWaveDevice()
    {
        QString path = dir_.filePath(u"tone.wav"_qs);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(shortWav());
        out.close();
        PlaySoundMci wave(PlaySoundMci::Device::WaveAudio, u"test_wave"_qs);
        QString reason;
        if (!wave.start(path, true, &reason))
            QSKIP(qPrintable(u"this system has no wave device: "_qs + reason));
        if (!wave.isPlaying())
            QSKIP("this system's wave device plays nothing (no audio output)");
        QTest::qWait(600);   // past the end of the 0.2 s tone
        QVERIFY(wave.isPlaying());
        wave.stop();
        QVERIFY(!wave.isPlaying());
        QVERIFY(!wave.start(dir_.filePath(u"missing.wav"_qs), false, &reason));
        QVERIFY(!reason.isEmpty());
    }
#else
    void midiSoundsOnceAndStops()
    {
        PlaySoundMidi midi;
        if (!midi.loadSoundFont())
            QSKIP("the General MIDI sound font is not installed");
        QString path = dir_.filePath(u"note.mid"_qs);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(shortMidi());
        out.close();

        QVERIFY(midi.start(path, false));
        QVERIFY(midi.isPlaying());
        QVERIFY(loudest(midi, 0.4) > Loud);
        loudest(midi, 1.0);                    // the rest of the note and its release
        QVERIFY(loudest(midi, 1.0) < Quiet);   // played once: not struck again
        loudest(midi, 2.5);                    // FluidSynth reports the end a few seconds later
        QVERIFY(!midi.isPlaying());

        QVERIFY(midi.start(path, true));
        loudest(midi, 3.0);
        QVERIFY(midi.isPlaying());
        QVERIFY(loudest(midi, 1.0) > Loud);    // looped: the note is struck again
        midi.stop();
        QVERIFY(!midi.isPlaying());
        loudest(midi, 1.0);                    // the echo of the reverb dies away
        QVERIFY(loudest(midi, 1.0) < Quiet);   // and the loop does not strike again
    }

    void midiRefusesWhatIsNoMidiFile()
    {
        PlaySoundMidi midi;
        if (!midi.loadSoundFont())
            QSKIP("the General MIDI sound font is not installed");
        QVERIFY(!midi.start(file(u"town.mid"_qs), true));   // zero bytes
        QVERIFY(!midi.isPlaying());
        PlaySoundMidi withoutFont(dir_.filePath(u"none.sf2"_qs));
        QVERIFY(!withoutFont.loadSoundFont());
    }
#endif
};

QTEST_MAIN(TestPlaySound)
#include "test_play_sound.moc"
