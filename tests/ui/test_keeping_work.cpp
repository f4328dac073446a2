// Crash recovery and kept versions through the window: the recovery file is
// written after a change and never over the scenario, goes on save and on
// 保存しない, is offered back by another editor (restore or decline), two
// editors keep apart; saves keep the file as it was, listed and opened from
// ツール → 以前の版を開く; reading notices and Windows' private-use bytes.
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "core/files/kept_versions.h"
#include "core/files/recovery_file.h"
#include "support/file_bytes.h"
#include "support/window_fixture.h"
#include "ui/app/qt_text.h"
#include "ui/editor/document_mirror.h"
#include "ui/files/file_commands.h"
#include "ui/files/recovery_keeper.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// A window that keeps its work in folder, writing 50 ms after a change.
struct KeepingWindow : WindowFixture {
    // The folder receives a "recovery" and a "versions" subfolder. Windows given the same folder
    // act as separate editors sharing it, even though they run in one process.
    explicit KeepingWindow(const QString& folder)
    {
        window->keepWorkIn(folder);
        window->recovery()->setDelay(50);
    }
    RecoveryKeeper& recovery() const { return *window->recovery(); }
    bool waitForRecoveryFile() const
    {
        // ownFile() is empty until work has been written, so the name is tested before the file.
        // qWaitFor keeps the event loop running, which the delayed write needs.
        return QTest::qWaitFor([this] { return !recovery().ownFile().isEmpty() && QFile::exists(recovery().ownFile()); }, 5000);
    }
    std::optional<RecoveryRecord> written() const
    {
        // Empty when the file cannot be read. Call it after waitForRecoveryFile() or writeNow(),
        // when ownFile() names something.
        return readRecoveryFile(std::filesystem::path(toU16(recovery().ownFile())));
    }
};

QStringList recoveryFiles(const QString& folder)
{
    // Looks at the top level alone: lock files do not match the pattern, and files moved into
    // "damaged" are no longer counted.
    return QDir(folder + QStringLiteral("/recovery")).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

// Work that an editor which ended left for originalPath (empty: untitled).
void leaveWork(const QString& folder, const QString& originalPath, const std::u16string& text, std::int64_t when)
{
    RecoveryRecord record;
    record.originalPath = toU16(originalPath);
    record.changedAt = when;
    // Page 2 and not the first, so a restore that ignored the stored page would be noticed.
    record.currentPage = 2;
    record.data = {{u"1:", u"2:続き"}, {u"一ページ目", text}};
    QDir().mkpath(folder + QStringLiteral("/recovery"));
    // The part before "~" identifies the editor that wrote the file. No lock is made for 999999-1,
    // so its owner counts as ended and the work may be offered.
    const auto name = recoveryFileName("999999-1", toU16(originalPath));
    // A failing QVERIFY returns from this helper alone. The test is marked as failed but its body
    // goes on.
    QVERIFY(writeRecoveryFile(record, std::filesystem::path(toU16(folder + QStringLiteral("/recovery/"))) / name));
}

// The scenario format in its smallest form: the number of pages, then a quoted heading and a
// quoted text, with CR LF line ends. It is 20 bytes long, a size the kept versions test relies on.
const QByteArray OnePage = "1\r\n\"1:\"\r\n\"on disk\"\r\n";

} // namespace

// The temporary folder is shared by all the tests of the class. Each one writes the scenario files
// it opens, since those of earlier tests may still be there.
class KeepingWorkTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString data() const { return dir.filePath(QStringLiteral("data")); }
    QString at(const QString& name) const { return dir.filePath(name); }

private slots:
    void init()
    {
        // Runs before each test. Recovery files and versions are cleared, or work left by one test
        // would be offered in the next.
        QDir(data()).removeRecursively();
    }

    // Writing a large scenario costs more: the next write waits longer, and
    // nothing unchanged is written again.
    void aLargeScenarioIsWrittenLessOften()
    {
        KeepingWindow f(data());
        WindowFixture::type(f.editor(), QStringLiteral("a"));
        QVERIFY(f.waitForRecoveryFile());
        QVERIFY(f.recovery().pause() >= 50);   // never shorter than asked for
        // A thousand pages of 2000 characters, two million in all, so that writing takes long
        // enough to raise the pause above the 50 ms asked for.
        ScenarioData large;
        for (int k = 1; k <= 1000; ++k) {
            large.entries.push_back(toU16(QString::number(k)) + u":");
            large.texts.push_back(std::u16string(2000, u'あ'));
        }
        f.window->mirror().run([&] {
            f.window->document().loadScenario(std::move(large), u"");
            // Counted from 0, so the "b" goes to the front of texts[1].
            f.window->document().selectEntry(1);
            f.window->document().replaceSelection(u"b");
        });
        // Writes at once, without waiting for the pause to pass.
        f.recovery().writeNow();
        const QDateTime first = QFileInfo(f.recovery().ownFile()).lastModified();
        QVERIFY(f.written().has_value());
        QCOMPARE(f.written()->data.texts[1].substr(0, 1), std::u16string(u"b"));
        QVERIFY(f.recovery().pause() > 50);
        QVERIFY(f.recovery().pause() <= 5000);   // no more than 5 s of work ever at risk
        // Long enough for a second write to show as a later modification time.
        QTest::qWait(20);
        f.recovery().writeNow();   // nothing changed since
        QCOMPARE(QFileInfo(f.recovery().ownFile()).lastModified(), first);
        // Another page changes, and a heading: written beside the first change.
        f.window->mirror().run([&] {
            f.window->document().selectEntry(499);
            f.window->document().replaceSelection(u"c");
        });
        f.recovery().writeNow();
        // The later write must still hold the whole scenario: the new change, the earlier one, and
        // pages and headings nobody touched.
        QCOMPARE(f.written()->data.texts.size(), std::size_t{1000});
        QCOMPARE(f.written()->data.texts[1].substr(0, 1), std::u16string(u"b"));
        QCOMPARE(f.written()->data.texts[499].substr(0, 1), std::u16string(u"c"));
        QCOMPARE(f.written()->data.texts[2], std::u16string(2000, u'あ'));
        QCOMPARE(f.written()->data.entries[999], std::u16string(u"1000:"));
    }

    void typingWritesTheRecoveryFileAndNeverTheScenario()
    {
        writeAll(at(QStringLiteral("story.ssf")), OnePage);
        KeepingWindow f(data());
        QVERIFY(f.window->openFile(at(QStringLiteral("story.ssf"))));
        // Opening is not a change, so there is nothing to recover yet.
        QVERIFY(f.recovery().ownFile().isEmpty());
        WindowFixture::type(f.editor(), QStringLiteral("追記"));
        QVERIFY(f.waitForRecoveryFile());
        // The name is the editor's identity, "~" and the scenario's base name.
        QVERIFY(QFileInfo(f.recovery().ownFile()).fileName().endsWith(QStringLiteral("~story.recovery")));
        const auto record = f.written();
        QVERIFY(record);
        QCOMPARE(toQString(record->originalPath), at(QStringLiteral("story.ssf")));
        // After opening, the caret is at the start of the page, so typed text lands before "on
        // disk".
        QCOMPARE(toQString(record->data.texts[0]), QStringLiteral("追記on disk"));
        QVERIFY(qAbs(record->changedAt - QDateTime::currentSecsSinceEpoch()) < 60);
        QCOMPARE(readAll(at(QStringLiteral("story.ssf"))), OnePage);

        // Saved: the file goes.
        const QString file = f.recovery().ownFile();
        f.item("mnusavet")->trigger();
        QVERIFY(!QFile::exists(file));
        QVERIFY(recoveryFiles(data()).isEmpty());
        QVERIFY(f.services.allAnswered());
    }

    void notSavingRemovesTheRecoveryFile()
    {
        KeepingWindow f(data());
        WindowFixture::type(f.editor(), QStringLiteral("消す"));
        QVERIFY(f.waitForRecoveryFile());
        // Answers are queued before the action that asks for them. allAnswered() at the end shows
        // that each was used, so a question that was not asked fails the test.
        f.services.saveChangesAnswers.enqueue(SaveChangesAnswer::Discard);
        f.item("mnunew")->trigger();
        QVERIFY(recoveryFiles(data()).isEmpty());
        // Cancel keeps it.
        WindowFixture::type(f.editor(), QStringLiteral("残す"));
        QVERIFY(f.waitForRecoveryFile());
        f.services.saveChangesAnswers.enqueue(SaveChangesAnswer::Cancel);
        f.item("mnunew")->trigger();
        // The new work is the one file left: the discarded file went with the first answer, and
        // Cancel removes nothing.
        QCOMPARE(recoveryFiles(data()).size(), 1);
        QVERIFY(f.services.allAnswered());
    }

    void untitledWorkIsOfferedAndRestored()
    {
        leaveWork(data(), QString(), u"失われかけた文", 1766239200);
        KeepingWindow f(data());
        f.services.restoreAnswers.enqueue(true);
        // True because work was taken over. With nothing to offer, offerUntitled() returns false,
        // as a later test checks.
        QVERIFY(f.recovery().offerUntitled());
        const auto asked = f.services.of(ShownBox::Restore);
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].okIsDefault);
        // The expected time is formatted from the same seconds in local time, so the test holds in
        // any time zone.
        QVERIFY(asked[0].text.contains(QDateTime::fromSecsSinceEpoch(1766239200).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))));
        // The page the author was on, with the text, unsaved.
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("2"));
        QCOMPARE(f.editorText(), QStringLiteral("失われかけた文"));
        QCOMPARE(f.entries(), (QStringList{QStringLiteral("1:"), QStringLiteral("2:続き")}));
        QVERIFY(f.window->document().isModified());
        // Restored work of an untitled scenario stays untitled and modified, so the author still
        // has to choose where to save it.
        QVERIFY(f.window->document().scenario().currentFilePath.empty());
        // Taken over: written under this editor's name, the old file gone.
        const QStringList files = recoveryFiles(data());
        QCOMPARE(files.size(), 1);
        QCOMPARE(QFileInfo(f.recovery().ownFile()).fileName(), files[0]);
        // One file remains and it carries this window's own identity, so the work is neither lost
        // nor offered twice.
        QVERIFY(!files[0].startsWith(QStringLiteral("999999-1~")));
        QVERIFY(f.services.allAnswered());
    }

    void declinedWorkStaysUntilTheNextSave()
    {
        writeAll(at(QStringLiteral("story.ssf")), OnePage);
        leaveWork(data(), at(QStringLiteral("story.ssf")), u"古い変更", 1766239200);
        {
            // The inner scope ends both windows, which lets go of the declined work. The editor in
            // the next block can then be asked about it again.
            KeepingWindow f(data());
            f.services.restoreAnswers.enqueue(false);
            QVERIFY(f.window->openFile(at(QStringLiteral("story.ssf"))));
            QCOMPARE(f.services.of(ShownBox::Restore).size(), 1);
            QVERIFY(f.services.of(ShownBox::Restore)[0].text.contains(QDir::toNativeSeparators(at(QStringLiteral("story.ssf")))));
            QCOMPARE(f.editorText(), QStringLiteral("on disk"));
            // Declining removes nothing: the file stays although the scenario was opened as it is
            // on disk.
            QCOMPARE(recoveryFiles(data()).size(), 1);
            // A second editor started meanwhile is not offered what the first holds.
            KeepingWindow other(data());
            // No restore answer is queued for this window, because the question must not come up
            // while the first one is alive.
            QVERIFY(other.window->openFile(at(QStringLiteral("story.ssf"))));
            QVERIFY(other.services.of(ShownBox::Restore).isEmpty());
        }
        {
            // Asked again by the next editor; declined, then a save removes it.
            KeepingWindow f(data());
            f.services.restoreAnswers.enqueue(false);
            QVERIFY(f.window->openFile(at(QStringLiteral("story.ssf"))));
            QCOMPARE(f.services.of(ShownBox::Restore).size(), 1);
            WindowFixture::type(f.editor(), QStringLiteral("新"));
            f.item("mnusavet")->trigger();
            // Both files are gone: the one this window wrote for its own change and the older one
            // it declined.
            QVERIFY(recoveryFiles(data()).isEmpty());
            QVERIFY(f.services.allAnswered());
        }
    }

    void workOfAnotherFileOrOfARunningEditorIsNotOffered()
    {
        writeAll(at(QStringLiteral("a.ssf")), OnePage);
        writeAll(at(QStringLiteral("b.ssf")), OnePage);
        leaveWork(data(), at(QStringLiteral("b.ssf")), u"b の変更", 1766239200);
        KeepingWindow f(data());
        QVERIFY(f.window->openFile(at(QStringLiteral("a.ssf"))));
        // The work found belongs to b.ssf, so it is offered neither for a.ssf nor as untitled
        // work.
        QVERIFY(!f.recovery().offerUntitled());
        QVERIFY(f.services.of(ShownBox::Restore).isEmpty());
        // The owner of b's work still runs: its lock is held.
        QLockFile lock(data() + QStringLiteral("/recovery/999999-1.lock"));
        // A wait of 0 means try once. The lock is held by this same process and still makes the
        // owner count as running.
        QVERIFY(lock.tryLock(0));
        KeepingWindow g(data());
        QVERIFY(g.window->openFile(at(QStringLiteral("b.ssf"))));
        QVERIFY(g.services.of(ShownBox::Restore).isEmpty());
        QVERIFY(f.services.allAnswered() && g.services.allAnswered());
    }

    // Files ended editors left that cannot be read (cut short, garbled, a
    // sparse 6 GB one) cost the window nothing: each is named with why, once a
    // session, with the offer to move it aside; moved, it is kept in
    // "damaged"; left, it stays where it was.
    void damagedRecoveryFilesAreNamedAndCanBeSetAside()
    {
        writeAll(at(QStringLiteral("story.ssf")), OnePage);
        leaveWork(data(), at(QStringLiteral("story.ssf")), u"壊れる前", 1766239200);
        const QString folder = data() + QStringLiteral("/recovery/");
        const QString whole = folder + toQString(recoveryFileName("999999-1", toU16(at(QStringLiteral("story.ssf")))).u16string());
        const QByteArray bytes = readAll(whole);
        // The complete file is used just for its bytes and then removed; left in place, it would
        // bring up a restore question.
        QVERIFY(QFile::remove(whole));
        // Half of a valid file: it begins correctly and stops too early, unlike the next one,
        // which is wrong from its first line.
        writeAll(folder + QStringLiteral("999999-2~story.recovery"), bytes.left(bytes.size() / 2));
        writeAll(folder + QStringLiteral("999999-3~story.recovery"), QByteArray("garbage\n"));
        {
            QFile huge(folder + QStringLiteral("999999-4~story.recovery"));
            QVERIFY(huge.open(QIODevice::WriteOnly));
            // The shift is done in 64 bits, since 6 << 30 is 6442450944 and does not fit an int.
            QVERIFY(huge.resize(qint64{6} << 30));
        }
        KeepingWindow f(data());
        // Files 2 and 4 are moved and file 3 is left. The differing answer in the middle shows
        // that each answer is applied to its own file.
        f.services.okCancelAnswers << true << false << true;   // in the order of the names
        QVERIFY(f.window->openFile(at(QStringLiteral("story.ssf"))));
        const auto asked = f.services.of(ShownBox::OkCancel);
        QCOMPARE(asked.size(), 3);
        QVERIFY2(asked[0].text.contains(QStringLiteral("999999-2~story.recovery」は読めません（途中で終わっているか、壊れています）")),
                 qPrintable(asked[0].text));
        QVERIFY(asked[1].text.contains(QStringLiteral("999999-3~story.recovery")));
        QVERIFY2(asked[2].text.contains(QStringLiteral("大きすぎます")), qPrintable(asked[2].text));
        QVERIFY(asked[0].text.contains(QStringLiteral("「damaged」に移して残しますか？")));
        QVERIFY(f.services.of(ShownBox::Restore).isEmpty());
        QCOMPARE(f.editorText(), QStringLiteral("on disk"));
        QCOMPARE(recoveryFiles(data()), QStringList{QStringLiteral("999999-3~story.recovery")});
        // Moved, not rewritten: the cut file keeps its bytes, and the huge one below keeps its
        // full size.
        QCOMPARE(readAll(folder + QStringLiteral("damaged/999999-2~story.recovery")), bytes.left(bytes.size() / 2));
        QCOMPARE(QFileInfo(folder + QStringLiteral("damaged/999999-4~story.recovery")).size(), qint64{6} << 30);
        // Named once a session.
        QVERIFY(f.window->openFile(at(QStringLiteral("story.ssf"))));
        QCOMPARE(f.services.of(ShownBox::OkCancel).size(), 3);
        QVERIFY(f.services.allAnswered());
    }

#ifndef Q_OS_WIN
    // A FIFO where the recovery folder should be is said to be one, not a
    // missing folder.
    void aRecoveryFolderThatIsNoFolderIsNamedForWhatItIs()
    {
        // The data folder must exist before the pipe can be made in it, because init() has removed
        // it.
        QVERIFY(QDir().mkpath(data()));
        QCOMPARE(::mkfifo(QFile::encodeName(data() + QStringLiteral("/recovery")).constData(), 0600), 0);
        KeepingWindow f(data());
        WindowFixture::type(f.editor(), QStringLiteral("a"));
        // The write follows the typing after a delay, so the message is waited for with the event
        // loop running.
        QVERIFY(QTest::qWaitFor([&f] { return !f.services.of(ShownBox::Message).isEmpty(); }, 5000));
        const QString text = f.services.of(ShownBox::Message)[0].text;
        QVERIFY2(text.contains(QStringLiteral("（フォルダーではなく名前付きパイプ (FIFO)です）")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("保存先のフォルダーがありません")));
    }
#endif

    void twoEditorsKeepApart()
    {
        KeepingWindow a(data());
        KeepingWindow b(data());
        WindowFixture::type(a.editor(), QStringLiteral("一"));
        WindowFixture::type(b.editor(), QStringLiteral("二"));
        QVERIFY(a.waitForRecoveryFile());
        QVERIFY(b.waitForRecoveryFile());
        // Both scenarios are untitled and both windows share a process, so neither the scenario
        // nor the process alone could tell the files apart.
        QVERIFY(a.recovery().ownFile() != b.recovery().ownFile());
        QCOMPARE(toQString(a.written()->data.texts[0]), QStringLiteral("一"));
        QCOMPARE(toQString(b.written()->data.texts[0]), QStringLiteral("二"));
        QCOMPARE(recoveryFiles(data()).size(), 2);
    }

    void savesKeepTheOldFileAndAnOldVersionOpensUntitled()
    {
        const QString story = at(QStringLiteral("kept.ssf"));
        writeAll(story, OnePage);
        KeepingWindow f(data());
        QVERIFY(f.window->openFile(story));
        // Each save first keeps the file as it stands on disk: "on disk" before A is saved, then
        // "Aon disk" before B is. The final text is in the scenario and not among the versions.
        for (const QString& word : {QStringLiteral("A"), QStringLiteral("B")}) {
            WindowFixture::type(f.editor(), word);
            f.item("mnusavet")->trigger();
            // Puts the two saves at different moments, so that their order by time is definite.
            QTest::qWait(5);
        }
        const auto versions = keptVersions(std::filesystem::path(toU16(data() + QStringLiteral("/versions"))),
                                           std::filesystem::path(toU16(story)));
        QCOMPARE(versions.size(), std::size_t(2));
        // The newest version comes first, so the last one is the file as it was before the first
        // save.
        QCOMPARE(readAll(toQString(versions[1].path.u16string())), OnePage);

        // The answer is an index from 0 into the list shown, so 1 picks the older version.
        f.services.choiceAnswers.enqueue(1);
        f.item("toolsKeptVersions")->trigger();
        const auto choices = f.services.of(ShownBox::Choice);
        QCOMPARE(choices.size(), 1);
        QCOMPARE(choices[0].items.size(), 2);
        // Newest first, each with its time and size.
        QVERIFY(choices[0].items[0].endsWith(QStringLiteral("（21 バイト）")));
        // 20 bytes is OnePage itself; the newer version has one more for the "A".
        QVERIFY(choices[0].items[1].endsWith(QStringLiteral("（20 バイト）")));
        QVERIFY(choices[0].items[1].startsWith(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))));
        QCOMPARE(f.editorText(), QStringLiteral("on disk"));
        // Opened without a path and marked as modified, so a plain save cannot replace the current
        // story with the old text.
        QVERIFY(f.window->document().scenario().currentFilePath.empty());
        QVERIFY(f.window->document().isModified());
        QCOMPARE(readAll(story), QByteArray("1\r\n\"1:\"\r\n\"ABon disk\"\r\n"));
        QVERIFY(f.services.allAnswered());
    }

    void noVersionsIsSaid()
    {
        KeepingWindow f(data());
        f.item("toolsKeptVersions")->trigger();
        QCOMPARE(f.services.of(ShownBox::Message).size(), 1);
        // An untitled scenario has no file whose versions could be listed, and the message says
        // that.
        QVERIFY(f.services.of(ShownBox::Message)[0].text.contains(QStringLiteral("まだファイルに保存されていない")));
    }

    void aFailureToKeepAVersionIsReportedOnceAndTheSaveGoesOn()
    {
        const QString story = at(QStringLiteral("fail.ssf"));
        writeAll(story, OnePage);
        // The versions folder cannot be made: a file stands in its place.
        QDir().mkpath(data());
        // A plain file under the folder's name makes creating the folder fail on any platform,
        // with no need to change permissions.
        writeAll(data() + QStringLiteral("/versions"), "in the way");
        KeepingWindow f(data());
        QVERIFY(f.window->openFile(story));
        for (int i = 0; i < 2; ++i) {
            WindowFixture::type(f.editor(), QStringLiteral("x"));
            f.item("mnusavet")->trigger();
        }
        // Both typed characters reached the disk, so failing to keep a version stopped neither
        // save.
        QCOMPARE(readAll(story), QByteArray("1\r\n\"1:\"\r\n\"xxon disk\"\r\n"));
        const auto messages = f.services.of(ShownBox::Message);
        // Two saves failed to keep a version but the author is told once.
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].text.contains(QStringLiteral("保存前の版")));
    }

    void trailingContentIsShownOnceOnOpen()
    {
        const QString story = at(QStringLiteral("trailing.ssf"));
        // One stray byte follows a complete scenario. The page is read as usual and the byte is
        // named in a notice, which is not a warning.
        writeAll(story, "1\r\n\"1:\"\r\n\"text\"\r\n\x1a");
        WindowFixture f;
        QVERIFY(f.window->openFile(story));
        QCOMPARE(f.editorText(), QStringLiteral("text"));
        const auto messages = f.services.of(ShownBox::Message);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].text.contains(QStringLiteral("0x1A")));
        QVERIFY(!messages[0].warning);
    }

    void privateUseBytesComeBackByteForByteThroughTheWindow()
    {
        const QString story = at(QStringLiteral("windows.ssf"));
        // These bytes are ones Windows maps to private-use characters. Single bytes A0, FD, FE and
        // FF become U+F8F0 to U+F8F3, and pairs count up from U+E000 in rows of 188. F9 FC is nine
        // rows and 187 places on, 9 * 188 + 187 = 1879 or 0x757, hence U+E757.
        const QByteArray bytes = "1\r\n\"1:\x80\"\r\n\"\xa0\xfd\xfe\xff\r\n\xf0\x40\xf9\xfc\"\r\n";
        writeAll(story, bytes);
        WindowFixture f;
        QVERIFY(f.window->openFile(story));
        QCOMPARE(f.editorText(), QString::fromUtf16(u"\uF8F0\uF8F1\uF8F2\uF8F3\n\uE000\uE757"));
        // Marks the scenario as changed without touching its text, so the save writes back just
        // what was read and the bytes can be compared whole.
        f.window->document().setModified(true);
        f.item("mnusavet")->trigger();
        QCOMPARE(readAll(story), bytes);
        QVERIFY(f.services.allAnswered());
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the .moc include that follows is
// needed; without it the program does not link.
QTEST_MAIN(KeepingWorkTest)
#include "test_keeping_work.moc"
