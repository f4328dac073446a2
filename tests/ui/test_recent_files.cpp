// ファイル → 最近使ったファイル: files opened and saved, newest first, at
// most ten, kept in the settings; a missing one is taken off when chosen.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "support/window_fixture.h"
#include "ui/files/recent_files.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Drives the recent-files menu through real windows and reads back what it shows. main makes a
// temporary settings folder and publishes it through configHome, and init deletes the settings
// files there before each test, so entries recorded by one test can't turn up in the next. The
// redirection must be in place before the first window is built, because a window restores its
// list from the settings.
QTemporaryDir* configHome = nullptr;

void writeScenario(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\r\n\"1:\"\r\n\"a\"\r\n");
}

QStringList recentCaptions(WindowFixture& f)
{
    QStringList captions;
    for (QAction* action : f.item("mnurecent")->menu()->actions())
        captions.append(action->text());
    return captions;
}

} // namespace

class RecentFilesTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString at(const QString& name) const { return dir.filePath(name); }

private slots:
    void init()
    {
        // Both file names are tried since the settings may be in either form. The result of remove
        // is ignored, so a file that was never written is no problem.
        for (const char* name : {"velmora/velmora.conf", "velmora/velmora.ini"})
            QFile::remove(configHome->filePath(QString::fromLatin1(name)));
    }

    void startsEmpty()
    {
        WindowFixture f;
        QCOMPARE(recentCaptions(f), QStringList{QStringLiteral(u"（なし）")});
        QVERIFY(!f.item("mnurecent")->menu()->actions().first()->isEnabled());
    }

    void opensAndSavesGoToTheTopAndTenAreKept()
    {
        for (int i = 1; i <= 12; ++i)
            writeScenario(at(QStringLiteral("s%1.ssf").arg(i)));
        {
            // The inner scope destroys this window before the next is built, so the second window
            // can only know the list from the settings.
            WindowFixture f;
            for (int i = 1; i <= 12; ++i)
                QVERIFY(f.window->openFile(at(QStringLiteral("s%1.ssf").arg(i))));
            // After twelve opens the list holds s12 down to s3. Opening s5 again must move it, not
            // add it twice: s5, s12, s11, s10, s9, s8, s7, s6, s4, s3. A duplicate would push s3
            // out of the tenth place checked below.
            QVERIFY(f.window->openFile(at(QStringLiteral("s5.ssf"))));
        }
        WindowFixture g;   // a new start reads them back
        const QStringList captions = recentCaptions(g);
        QCOMPARE(captions.size(), RecentFiles::Kept);
        QVERIFY2(captions[0].startsWith(QStringLiteral("&1 s5.ssf")), qPrintable(captions[0]));
        QVERIFY2(captions[1].startsWith(QStringLiteral("&2 s12.ssf")), qPrintable(captions[1]));
        // The tenth entry has its mnemonic on the zero, so each of the ten has a digit key of its
        // own.
        QVERIFY(captions[9].startsWith(QStringLiteral("1&0 s3.ssf")));
        QVERIFY(!captions.join(QLatin1Char(' ')).contains(QStringLiteral(" s2.ssf")));   // the oldest went

        g.services.savePaths.enqueue(at(QStringLiteral("saved.ssf")));
        g.item("mnusave")->trigger();
        QVERIFY(recentCaptions(g)[0].startsWith(QStringLiteral("&1 saved.ssf")));

        // Choosing one opens it.
        g.item("mnurecent")->menu()->actions()[1]->trigger();
        // Saving put saved.ssf on top and moved s5 down to index 1, the entry just triggered.
        QCOMPARE(QDir(QString::fromStdU16String(g.window->document().scenario().currentFilePath)).absolutePath(),
                 QDir(at(QStringLiteral("s5.ssf"))).absolutePath());
    }

    void aMissingFileIsSaidAndTakenOff()
    {
        writeScenario(at(QStringLiteral("gone.ssf")));
        writeScenario(at(QStringLiteral("kept.ssf")));
        WindowFixture f;
        QVERIFY(f.window->openFile(at(QStringLiteral("kept.ssf"))));
        QVERIFY(f.window->openFile(at(QStringLiteral("gone.ssf"))));
        // Removed only after it was opened, so the menu still lists it, on top as the newest.
        QFile::remove(at(QStringLiteral("gone.ssf")));
        f.item("mnurecent")->menu()->actions()[0]->trigger();
        const auto messages = f.services.of(ShownBox::Message);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].text.contains(QStringLiteral("gone.ssf")));
        const QStringList captions = recentCaptions(f);
        QCOMPARE(captions.size(), 1);
        // The remaining entry moves up and is renumbered from 2 to 1.
        QVERIFY(captions[0].startsWith(QStringLiteral("&1 kept.ssf")));
    }
};

// Settings in a folder of their own, never the user's.
int main(int argc, char* argv[])
{
    // Declared first, so it outlives the application and the test object, and configHome stays
    // valid for the whole run.
    QTemporaryDir config;
    configHome = &config;
    // Covers settings in the native format on Unix, while setPath below covers the INI format.
    // setPath has no effect on QSettings objects that already exist, so both come before the tests
    // run.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    RecentFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_recent_files.moc"
