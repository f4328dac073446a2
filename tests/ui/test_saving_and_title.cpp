// 上書き保存 with no file yet asks for a name; the status bar says where and
// when a save went; the title names the file and marks unsaved work; and two
// editors on one file: a change on disk is asked about before it is saved
// over and offered for reading again when the window is back, and the second
// editor to open the file is warned, through a lock in the user's data.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "support/file_bytes.h"
#include "support/window_fixture.h"
#include "ui/app/qt_text.h"
#include "ui/editor/document_mirror.h"
#include "ui/files/file_commands.h"
#include "ui/files/file_on_disk.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The title as the window system shows it.
QString shownTitle(const QWidget& window)
{
    QString title = window.windowTitle();
    return title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
}

QString savedNote(const WindowFixture& f)
{
    return f.window->findChild<QLabel*>(QStringLiteral("savedNote"))->text();
}

const QByteArray OnePage = "1\r\n\"1:\"\r\n\"original\"\r\n";

// A window keeping its work in folder, as the program's own does.
struct Editor : WindowFixture {
    explicit Editor(const QString& folder) { window->keepWorkIn(folder); }
    bool open(const QString& path)
    {
        services.openPaths.enqueue(path);
        item("mnuopen")->trigger();
        return toQString(window->document().scenario().currentFilePath) == path;
    }
    void typeAndSave(const QString& text)
    {
        type(editor(), text);
        item("mnusavet")->trigger();
    }
    QList<ShownBox> warnings() const { return services.of(ShownBox::Message); }
};

} // namespace

class SavingTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString at(const QString& name) const { return dir.filePath(name); }

private slots:
    void overwriteSaveWithoutAFileAsksForAName_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("at start") << "";
        QTest::newRow("after 新規作成") << "new";
        QTest::newRow("after an untitled version") << "untitled";
    }

    void overwriteSaveWithoutAFileAsksForAName()
    {
        QFETCH(QString, before);
        WindowFixture f;
        if (before == QStringLiteral("new")) {
            f.services.savePaths.enqueue(at(QStringLiteral("first.ssf")));
            f.item("mnusave")->trigger();
            f.item("mnunew")->trigger();
        } else if (before == QStringLiteral("untitled")) {
            f.window->fileCommands().openAsUntitled({{u"1:"}, {u"前の版"}});
        }
        WindowFixture::type(f.editor(), QStringLiteral("書いた"));
        const QString path = at(QStringLiteral("named-") + QString::number(qHash(before)));
        f.services.savePaths.enqueue(path);
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        f.item("mnusavet")->trigger();
        QVERIFY(f.services.allAnswered());
        QVERIFY(readAll(path + QStringLiteral(".ssf")).contains("\x8f\x91\x82\xa2\x82\xbd"));   // 書いた in CP932
        QVERIFY(!f.window->document().isModified());
        // Where and when, in the status bar.
        const QString note = savedNote(f);
        QVERIFY2(note.contains(QDir::toNativeSeparators(path + QStringLiteral(".ssf"))), qPrintable(note));
        const QRegularExpressionMatch time = QRegularExpression(QStringLiteral("(\\d\\d:\\d\\d:\\d\\d)")).match(note);
        QVERIFY(time.hasMatch());
        const QTime saved = QTime::fromString(time.captured(1), QStringLiteral("HH:mm:ss"));
        QVERIFY(saved >= started.time() || started.date() != QDate::currentDate());

        // A picker closed without a name writes nothing and says nothing.
        WindowFixture g;
        g.item("mnusavet")->trigger();
        QCOMPARE(g.services.of(ShownBox::SavePicker).size(), 1);
        QCOMPARE(g.services.of(ShownBox::Message).size(), 0);
        QVERIFY(savedNote(g).isEmpty());
    }

    void titleNamesTheFileAndMarksUnsavedWork()
    {
        WindowFixture f;
        QCOMPARE(shownTitle(*f.window), QStringLiteral("無題 - Velmora  for HSP"));
        WindowFixture::type(f.editor(), QStringLiteral("a"));
        QCOMPARE(shownTitle(*f.window), QStringLiteral("無題* - Velmora  for HSP"));
        f.services.savePaths.enqueue(at(QStringLiteral("story.ssf")));
        f.item("mnusave")->trigger();
        QCOMPARE(shownTitle(*f.window), QStringLiteral("story.ssf - Velmora  for HSP"));
        QCOMPARE(f.window->windowFilePath(), at(QStringLiteral("story.ssf")));
        QCOMPARE(f.window->windowHandle()->title(), QStringLiteral("story.ssf - Velmora  for HSP"));
        WindowFixture::type(f.editor(), QStringLiteral("b"));
        QCOMPARE(shownTitle(*f.window), QStringLiteral("story.ssf* - Velmora  for HSP"));
        QCOMPARE(f.window->windowHandle()->title(), QStringLiteral("story.ssf* - Velmora  for HSP"));
        f.services.saveChangesAnswers.enqueue(SaveChangesAnswer::Discard);
        f.item("mnunew")->trigger();
        QCOMPARE(shownTitle(*f.window), QStringLiteral("無題 - Velmora  for HSP"));
        QVERIFY(f.window->windowFilePath().isEmpty());
        f.services.openPaths.enqueue(at(QStringLiteral("story.ssf")));
        f.item("mnuopen")->trigger();
        QCOMPARE(shownTitle(*f.window), QStringLiteral("story.ssf - Velmora  for HSP"));
    }

    // B saves, then A saves: A is asked, and each answer keeps what it says.
    void savingOverAnotherEditorsWorkAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("上書きする") << int(ChangedFileAnswer::Overwrite);
        QTest::newRow("名前をつけて保存") << int(ChangedFileAnswer::SaveAs);
        QTest::newRow("キャンセル") << int(ChangedFileAnswer::Cancel);
    }

    void savingOverAnotherEditorsWorkAsks()
    {
        QFETCH(int, answer);
        QTemporaryDir data;
        const QString path = at(QStringLiteral("shared-%1.ssf").arg(answer));
        writeAll(path, OnePage);
        Editor a(data.path());
        Editor b(data.path());
        QVERIFY(a.open(path));
        QVERIFY(b.open(path));
        b.typeAndSave(QStringLiteral("B "));
        const QByteArray bWrote = readAll(path);
        QVERIFY(bWrote.contains("B original"));
        QVERIFY(b.services.of(ShownBox::ChangedFile).isEmpty());

        a.services.changedFileAnswers.enqueue(ChangedFileAnswer(answer));
        const QString other = at(QStringLiteral("a-own-%1.ssf").arg(answer));
        if (ChangedFileAnswer(answer) == ChangedFileAnswer::SaveAs)
            a.services.savePaths.enqueue(other);
        a.typeAndSave(QStringLiteral("A "));
        QVERIFY(a.services.allAnswered());
        const QList<ShownBox> asked = a.services.of(ShownBox::ChangedFile);
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].text.contains(path));
        QVERIFY(asked[0].text.contains(QStringLiteral("ほかのプログラムで書き換えられています")));
        switch (ChangedFileAnswer(answer)) {
        case ChangedFileAnswer::Overwrite:
            QVERIFY(readAll(path).contains("A original"));
            QVERIFY(!a.window->document().isModified());
            break;
        case ChangedFileAnswer::SaveAs:
            QCOMPARE(readAll(path), bWrote);
            QVERIFY(readAll(other).contains("A original"));
            QCOMPARE(toQString(a.window->document().scenario().currentFilePath), other);
            break;
        case ChangedFileAnswer::Cancel:
            QCOMPARE(readAll(path), bWrote);
            QVERIFY(a.window->document().isModified());
            break;
        }
        // After its own save (or the decision) A is not asked again for the
        // same change... unless it cancelled, when the change still stands.
        if (ChangedFileAnswer(answer) != ChangedFileAnswer::Cancel) {
            a.typeAndSave(QStringLiteral("again "));
            QCOMPARE(a.services.of(ShownBox::ChangedFile).size(), 1);
        }
    }

    void aChangeOnDiskIsOfferedForReadingWhenTheWindowIsBack()
    {
        QTemporaryDir data;
        const QString path = at(QStringLiteral("reload.ssf"));
        writeAll(path, OnePage);
        Editor a(data.path());
        QVERIFY(a.open(path));
        // Only the time changed: nothing to offer.
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        }
        a.window->fileCommands().checkFileOnDisk();
        QVERIFY(a.services.of(ShownBox::OkCancel).isEmpty());

        writeAll(path, "1\r\n\"1:\"\r\n\"changed elsewhere\"\r\n");
        // Declined: not asked again until the file changes again.
        a.services.okCancelAnswers.enqueue(false);
        a.window->fileCommands().checkFileOnDisk();
        a.window->fileCommands().checkFileOnDisk();
        QCOMPARE(a.services.of(ShownBox::OkCancel).size(), 1);
        QVERIFY(a.services.of(ShownBox::OkCancel)[0].text.contains(QStringLiteral("読み込み直しますか？")));
        QCOMPARE(a.editorText(), QStringLiteral("original"));

        writeAll(path, "1\r\n\"1:\"\r\n\"changed once again\"\r\n");
        a.services.okCancelAnswers.enqueue(true);
        // Through the window's own activation, as when the author comes back.
        a.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(a.window.get()));
        QEvent activation(QEvent::ActivationChange);
        QCoreApplication::sendEvent(a.window.get(), &activation);
        QVERIFY(QTest::qWaitFor([&] { return a.editorText() == QStringLiteral("changed once again"); }, 2000));
        QVERIFY(!a.window->document().isModified());
        QVERIFY(a.services.allAnswered());
        // Read again, the file is saved over without a question.
        a.typeAndSave(QStringLiteral("x"));
        QVERIFY(a.services.of(ShownBox::ChangedFile).isEmpty());
        QVERIFY(readAll(path).contains("xchanged once again"));
    }

    void theSecondEditorToOpenAFileIsWarned()
    {
        QTemporaryDir data;
        const QString path = at(QStringLiteral("locked.ssf"));
        writeAll(path, OnePage);
        auto a = std::make_unique<Editor>(data.path());
        QVERIFY(a->open(path));
        QVERIFY(a->warnings().isEmpty());
        {
            Editor b(data.path());
            // Another spelling of the same path is the same file.
            QVERIFY(b.open(QDir::cleanPath(dir.path() + QStringLiteral("/./locked.ssf"))));
            QCOMPARE(b.warnings().size(), 1);
            QVERIFY(b.warnings()[0].text.contains(QStringLiteral("ほかの Velmora  for HSP のウィンドウでも開かれています")));
        }
        // The lock lives in the user's data, never beside the scenario.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("locked*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("locked.ssf")});
        QVERIFY(!QDir(data.path() + QStringLiteral("/open")).entryList({QStringLiteral("*.lock")}).isEmpty());
        // Once the first has closed the file (新規作成), the next open is quiet.
        a->item("mnunew")->trigger();
        Editor c(data.path());
        QVERIFY(c.open(path));
        QVERIFY(c.warnings().isEmpty());
        a.reset();
    }

    void aFileThatWentMissingOrBecameAFolderCountsAsChanged()
    {
        const QString path = at(QStringLiteral("gone.ssf"));
        writeAll(path, OnePage);
        FileOnDisk disk;
        QVERIFY(disk.take(path));
        QVERIFY(!disk.changedOnDisk());
        // Same size, same time, other bytes: the hash tells.
        const QDateTime time = QFileInfo(path).lastModified();
        writeAll(path, QByteArray(OnePage).replace("original", "ORIGINAL"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(disk.changedOnDisk());
        QVERIFY(disk.take(path));
        QFile::remove(path);
        QVERIFY(disk.changedOnDisk());
        QVERIFY(!disk.newlyChanged());   // nothing there to read again
        QVERIFY(QDir().mkdir(path));
        QVERIFY(disk.changedOnDisk());
        QVERIFY(!disk.newlyChanged());
    }
};

QTEST_MAIN(SavingTest)
#include "test_saving_and_title.moc"
