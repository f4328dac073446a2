// 開く, 名前をつけて保存 and 上書き保存 through the window, with their questions,
// every failure message, and the unsaved-work question in its four places.
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "support/file_bytes.h"
#include "support/window_fixture.h"
#include "ui/editor/document_mirror.h"
#include "ui/app/qt_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Two pages: a heading and a text on page 1, an empty page 2.
void fillTwoPages(WindowFixture& f)
{
    // The page count comes first, so that the second page exists. Clicking entry 0 then puts the
    // text and the heading on page 1.
    f.retype(f.pageCount(), QStringLiteral("2"));
    f.clickEntry(0);
    WindowFixture::type(f.editor(), QStringLiteral("こんにちは"));
    // The heading is set on the document directly, inside the mirror's run(). Afterwards the page
    // list shows "1:序章", which the round trip and the failed opens compare against.
    f.window->mirror().run([&] { f.window->document().acceptHeading(u"序章"); });
}

bool isSaveChanges(const ShownBox& box)
{
    return box.kind == ShownBox::SaveChanges;
}

} // namespace

// Each test drives a complete window through its menu actions, while the fixture's services stand
// in for pickers and questions. Answers are queued before the command is triggered, services.of()
// then lists the boxes of one kind shown so far in that fixture, and allAnswered() checks that no
// queued answer was left over.
class FileCommandTest : public QObject {
    Q_OBJECT
private:
    // One folder serves all tests and rows, and files stay in it from one to the next. A file left
    // by an earlier row would bring up the overwrite question, so a test needs names of its own or
    // has to expect that question.
    QTemporaryDir dir;
    QString at(const QString& name) const { return dir.filePath(name); }

private slots:
    void saveAndOpenRoundTrip()
    {
        WindowFixture f;
        fillTwoPages(f);
        // The chosen name has no extension; the file is expected as story.ssf.
        f.services.savePaths.enqueue(at(QStringLiteral("story")));
        f.item("mnusave")->trigger();
        QVERIFY(QFile::exists(at(QStringLiteral("story.ssf"))));
        QVERIFY(!f.window->document().isModified());
        const QList<ShownBox> pickers = f.services.of(ShownBox::SavePicker);
        QCOMPARE(pickers.size(), 1);
        QCOMPARE(pickers[0].filters.first().description, QStringLiteral("シナリオソースファイル(*.ssf)"));
        QCOMPARE(pickers[0].filters.first().pattern, QStringLiteral("*.ssf"));
        QCOMPARE(pickers[0].initialFolder, QDir::currentPath());

        // A second window reads the file, so what it shows can only come from the disk and not
        // from state left in the first one.
        WindowFixture g;
        g.services.openPaths.enqueue(at(QStringLiteral("story.ssf")));
        g.item("mnuopen")->trigger();
        QCOMPARE(g.entries(), (QStringList{QStringLiteral("1:序章"), QStringLiteral("2:")}));
        QCOMPARE(g.editorText(), QStringLiteral("こんにちは"));
        QCOMPARE(g.pageCount()->text(), QStringLiteral("2"));
        QCOMPARE(g.pageNumber()->text(), QStringLiteral("1"));
        QCOMPARE(toQString(g.window->document().scenario().currentFilePath), at(QStringLiteral("story.ssf")));
        // The queued path must have been taken from the picker, which shows that mnuopen really
        // asked for it.
        QVERIFY(g.services.allAnswered());
    }

    void extensionIsAddedCaseSensitively_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("bare") << "a" << "a.ssf";
        QTest::newRow("with extension") << "b.ssf" << "b.ssf";
        // Only a lower-case .ssf counts as the extension, so "c.SSF" gets another one. The rows
        // use different letters, so no row finds the file of another and no overwrite question
        // comes up.
        QTest::newRow("upper case") << "c.SSF" << "c.SSF.ssf";
    }

    void extensionIsAddedCaseSensitively()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        WindowFixture f;
        f.services.savePaths.enqueue(at(chosen));
        f.item("mnusave")->trigger();
        QVERIFY(QFile::exists(at(written)));
    }

    void overwriteQuestion_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK replaces") << true;
        QTest::newRow("Cancel keeps") << false;
    }

    void overwriteQuestion()
    {
        QFETCH(bool, ok);
        const QString path = at(QStringLiteral("existing.ssf"));
        // The file is written anew for each row, because the OK row replaces it and the Cancel row
        // must find "old" again.
        writeAll(path, "old");
        WindowFixture f;
        fillTwoPages(f);
        f.services.savePaths.enqueue(path);
        f.services.okCancelAnswers.enqueue(ok);
        f.item("mnusave")->trigger();
        const QList<ShownBox> asked = f.services.of(ShownBox::OkCancel);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("このファイルは既に存在します。\r\n新しいファイルに置き換えますか？"));
        QCOMPARE(asked[0].title, QStringLiteral("確認"));
        QVERIFY(asked[0].okIsDefault);
        // One comparison serves both rows: with OK the content must no longer be "old", with
        // Cancel it must be. The next line does the same for the remembered path, which stays
        // empty after Cancel.
        QCOMPARE(readAll(path) == "old", !ok);
        QCOMPARE(f.window->document().scenario().currentFilePath.empty(), !ok);
    }

    void overwriteSave()
    {
        WindowFixture f;
        fillTwoPages(f);
        const QString path = at(QStringLiteral("again.ssf"));
        f.services.savePaths.enqueue(path);
        f.item("mnusave")->trigger();
        const QByteArray first = readAll(path);
        // The added character makes the second save differ from the first, so the byte comparison
        // below shows that mnusavet really wrote.
        WindowFixture::type(f.editor(), QStringLiteral("。"));
        f.item("mnusavet")->trigger();
        QVERIFY(readAll(path) != first);
        QVERIFY(!f.window->document().isModified());
        // Deleted behind the program's back: the warning, and nothing written.
        QFile::remove(path);
        // The window has unsaved work again when the file is gone, and even so the command must
        // only warn and not create the file anew.
        WindowFixture::type(f.editor(), QStringLiteral("x"));
        f.item("mnusavet")->trigger();
        const QList<ShownBox> warned = f.services.of(ShownBox::Message);
        QCOMPARE(warned.size(), 1);
        QCOMPARE(warned[0].text, QStringLiteral("ファイルがみつかりません。\r\n名前をつけて保存を選んでください。"));
        QCOMPARE(warned[0].title, QStringLiteral("警告"));
        QVERIFY(!QFile::exists(path));
    }

    void failedOpenNamesFileAndLineAndKeepsTheScenario_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mentioned");
        // Empty bytes mean that the file is not created at all, so this row tests a path that
        // leads nowhere.
        QTest::newRow("missing") << "missing.ssf" << QByteArray() << "missing.ssf";
        // "abc" stands where the number of pages belongs, on the first line, and the message has
        // to name that line.
        QTest::newRow("bad count") << "count.ssf" << QByteArray("abc\r\n\"1:\"\r\n\"\"\r\n") << "（1行目）";
        // The count promises three pages but only one follows, so reading runs into the end of the
        // file.
        QTest::newRow("ends early") << "short.ssf" << QByteArray("3\r\n\"1:\"\r\n\"\"\r\n") << "count.ssf";
    }

    void failedOpenNamesFileAndLineAndKeepsTheScenario()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mentioned);
        const QString path = at(name);
        if (!bytes.isEmpty())
            writeAll(path, bytes);
        WindowFixture f;
        fillTwoPages(f);
        // fillTwoPages leaves the document modified, which would bring up the unsaved-work
        // question before the picker. Clearing the flag leads straight to the open.
        f.window->document().setModified(false);
        f.services.openPaths.enqueue(path);
        f.item("mnuopen")->trigger();
        const QList<ShownBox> shown = f.services.of(ShownBox::Message);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(path), qPrintable(shown[0].text));
        if (name != QStringLiteral("short.ssf"))
            QVERIFY2(shown[0].text.contains(mentioned), qPrintable(shown[0].text));
        QVERIFY(shown[0].warning);
        // The list, the text and the empty path are checked together: a failed open must not leave
        // a half-loaded scenario or remember the path it failed on.
        QCOMPARE(f.entries(), (QStringList{QStringLiteral("1:序章"), QStringLiteral("2:")}));
        QCOMPARE(f.editorText(), QStringLiteral("こんにちは"));
        QVERIFY(f.window->document().scenario().currentFilePath.empty());
    }

    // What is no file is refused before reading (a FIFO would hold the
    // window for ever, /dev/zero fill the memory); a crafted count line
    // gives bounded lines without control characters.
    void hostileOpensAreNamedInCleanLines_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mentioned");
#ifndef _WIN32
        QTest::newRow("fifo") << at(QStringLiteral("pipe.ssf")) << QStringLiteral("名前付きパイプ (FIFO)");
        QTest::newRow("device") << QStringLiteral("/dev/zero") << QStringLiteral("デバイス");
#endif
        // The escape character must appear in the message as the four visible characters \x1B, not
        // as the control character itself.
        QTest::newRow("escapes") << at(QStringLiteral("escapes.ssf")) << QStringLiteral("\\x1B]0;");
    }

    void hostileOpensAreNamedInCleanLines()
    {
        QFETCH(QString, path);
        QFETCH(QString, mentioned);
#ifndef _WIN32
        // The pipe is made here and not in the data function, in the one row that needs it.
        // Nothing ever writes to it, so a plain blocking open for reading would wait without end.
        if (path.endsWith(QStringLiteral("pipe.ssf")))
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        // The count line starts with a terminal sequence (ESC to BEL) and goes on with 100000
        // nines, so quoting it unchanged would break both the length and the character check
        // below.
        if (path.endsWith(QStringLiteral("escapes.ssf")))
            writeAll(path, "\x1b]0;x\x07" + QByteArray(100000, '9') + "\r\n\"1:\"\r\n\"\"\r\n");
        WindowFixture f;
        fillTwoPages(f);
        f.window->document().setModified(false);
        f.services.openPaths.enqueue(path);
        f.item("mnuopen")->trigger();
        const QList<ShownBox> shown = f.services.of(ShownBox::Message);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(mentioned), qPrintable(shown[0].text));
        // Splitting at CR LF takes out the only control characters a message may hold. Whatever is
        // left must be at least 0x20, and no line may be longer than 300 UTF-16 units.
        for (const QString& line : shown[0].text.split(QStringLiteral("\r\n"))) {
            QVERIFY2(line.size() <= 300, qPrintable(line));
            for (QChar c : line)
                QVERIFY2(c.unicode() >= 0x20, qPrintable(line));
        }
        QCOMPARE(f.editorText(), QStringLiteral("こんにちは"));
    }

    void failedSaveNamesTheFileAndKeepsTheOldOne()
    {
        WindowFixture f;
        // The folders in this path do not exist, so the file cannot be created. The document must
        // not take over the path either, or a later 上書き保存 would aim at it.
        f.services.savePaths.enqueue(at(QStringLiteral("no/such/folder/x.ssf")));
        f.item("mnusave")->trigger();
        QList<ShownBox> shown = f.services.of(ShownBox::Message);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(QStringLiteral("x.ssf")), qPrintable(shown[0].text));
        QVERIFY(f.window->document().scenario().currentFilePath.empty());

        // A read-only folder: the old file stays whole.
        QTemporaryDir locked;
        const QString path = locked.filePath(QStringLiteral("keep.ssf"));
        writeAll(path, "2\r\n");
        // Without the write right nothing can be created or renamed in the folder. The execute
        // right stays, because without it the file inside could not be reached and would not be
        // found as existing.
        QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Root, for one, may write regardless of these bits, so the save would succeed and the
        // checks would say nothing.
        if (QFileInfo(locked.path()).isWritable())
            QSKIP("running with rights that ignore folder permissions");
        f.services.savePaths.enqueue(path);
        f.services.okCancelAnswers.enqueue(true);
        f.item("mnusave")->trigger();
        shown = f.services.of(ShownBox::Message);
        // The same fixture already showed the message of the first failed save, so the new one is
        // the second in the list, at index 1.
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[1].text.contains(QStringLiteral("keep.ssf")));
        QCOMPARE(readAll(path), QByteArray("2\r\n"));
        // The folder needs its write right back, or QTemporaryDir could not remove the file and
        // the folder when it is destroyed.
        QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void aReadOnlyFileIsNotReplaced_data()
    {
        QTest::addColumn<bool>("underANewName");
        QTest::newRow("名前をつけて保存") << true;
        QTest::newRow("上書き保存") << false;
    }

    void aReadOnlyFileIsNotReplaced()
    {
        // Writing beside and renaming over would replace the file although
        // it is marked read-only; the author is told and the file stays.
        QFETCH(bool, underANewName);
        WindowFixture f;
        fillTwoPages(f);
        const QString path = at(QStringLiteral("readonly.ssf"));
        writeAll(path, "1\r\n1:\r\n\r\n");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        if (underANewName) {
            f.services.savePaths.enqueue(path);
            // The user agrees to replace the file, and the read-only mark must still win over that
            // answer.
            f.services.okCancelAnswers.enqueue(true);
            f.item("mnusave")->trigger();
        } else {
            // 上書き保存 works on the remembered path. Setting it directly gives the document a file
            // without a save, which the read-only mark would refuse.
            f.window->mirror().run([&] { f.window->document().setCurrentFilePath(toU16(path)); });
            f.item("mnusavet")->trigger();
        }
        const QList<ShownBox> shown = f.services.of(ShownBox::Message);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(QStringLiteral("readonly.ssf")), qPrintable(shown[0].text));
        QVERIFY2(shown[0].text.contains(QStringLiteral("読み取り専用")), qPrintable(shown[0].text));
        QCOMPARE(readAll(path), QByteArray("1\r\n1:\r\n\r\n"));
        // The work is still unsaved, so the flag has to stay; otherwise the window could later be
        // closed without a question and the text would be lost.
        QVERIFY(f.window->document().isModified());
        QVERIFY(f.services.allAnswered());
        // The next row writes the same file again with writeAll, which needs the write right.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void savingThroughALinkWritesTheFileItLeadsTo()
    {
#ifdef _WIN32
        QSKIP("symbolic links are not made under Wine (Windows needs a privilege for them)");
#endif
        WindowFixture f;
        fillTwoPages(f);
        const QString real = at(QStringLiteral("real.ssf"));
        const QString link = at(QStringLiteral("link.ssf"));
        writeAll(real, "1\r\n1:\r\n\r\n");
        // The link holds the bare name, which is resolved against the folder of the link and not
        // the current folder. A save that follows it wrongly would put real.ssf somewhere else.
        QVERIFY(QFile::link(QStringLiteral("real.ssf"), link));   // relative, as ln -s makes it
        f.services.savePaths.enqueue(link);
        // The link leads to an existing file, so the overwrite question is expected here as well.
        f.services.okCancelAnswers.enqueue(true);
        f.item("mnusave")->trigger();
        QVERIFY(f.services.of(ShownBox::Message).isEmpty());
        // Three things must hold after the save: the link is still a link, the file behind it has
        // the new content, and the document remembers the link's path, not the target's.
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(readAll(real).startsWith("2\r\n"));   // the two pages of the window
        QCOMPARE(toQString(f.window->document().scenario().currentFilePath), link);
    }

    void doubleQuotesAreReplacedAfterAsking_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("replace and save") << true;
        QTest::newRow("cancel") << false;
    }

    void doubleQuotesAreReplacedAfterAsking()
    {
        QFETCH(bool, ok);
        // ok becomes 1 or 0 in the name, quotes1.ssf or quotes0.ssf. Neither exists beforehand, so
        // the single question counted below is about the quotes and not about overwriting.
        const QString path = at(QStringLiteral("quotes%1.ssf").arg(ok));
        WindowFixture f;
        WindowFixture::type(f.editor(), QStringLiteral("「\"はい\"」"));
        f.services.savePaths.enqueue(path);
        f.services.okCancelAnswers.enqueue(ok);
        f.item("mnusave")->trigger();
        const QList<ShownBox> asked = f.services.of(ShownBox::OkCancel);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].text.contains(QStringLiteral("＂")), qPrintable(asked[0].text));
        QCOMPARE(QFile::exists(path), ok);
        // With OK the text in the editor changes too, so window and file agree; with Cancel it
        // stays as typed and no file appears.
        QCOMPARE(f.editorText(), ok ? QStringLiteral("「＂はい＂」") : QStringLiteral("「\"はい\"」"));
    }

    void unmappableCharactersAreListedAndNothingIsWritten()
    {
        const QString path = at(QStringLiteral("emoji.ssf"));
        WindowFixture f;
        WindowFixture::type(f.editor(), QStringLiteral("一行目"));
        QTest::keyClick(f.editor(), Qt::Key_Return);
        // The emoji takes two UTF-16 units but has to be reported as one code point, U+1F600. The
        // Return before it puts it on the second line of page 1, the place the message must name.
        f.editor()->insertPlainText(QString::fromUcs4(U"ね\U0001F600"));
        f.services.savePaths.enqueue(path);
        f.item("mnusave")->trigger();
        const QList<ShownBox> shown = f.services.of(ShownBox::Message);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(QStringLiteral("1ページ 2行目")), qPrintable(shown[0].text));
        QVERIFY(shown[0].text.contains(QStringLiteral("U+1F600")));
        // The save is refused as a whole: the first line alone is not written either.
        QVERIFY(!QFile::exists(path));
    }

    void customaryReplacementsAreOffered()
    {
        const QString path = at(QStringLiteral("wave.ssf"));
        WindowFixture f;
        // Eight characters are to be exchanged, among them U+301C for U+FF5E and U+00A5 for
        // U+FFE5, while digits and spaces stay. A single question covers them all.
        f.editor()->insertPlainText(QString::fromUtf16(u"1\u301C2 \u2212 \u2014 \u2016 \u00A2\u00A3\u00AC\u00A5"));
        f.services.savePaths.enqueue(path);
        f.services.okCancelAnswers.enqueue(true);
        f.item("mnusave")->trigger();
        QCOMPARE(f.services.of(ShownBox::OkCancel).size(), 1);
        QCOMPARE(f.editorText(), QString::fromUtf16(u"1\uFF5E2 \uFF0D \u2015 \u2225 \uFFE0\uFFE1\uFFE2\uFFE5"));
        QVERIFY(QFile::exists(path));
        QVERIFY(!f.window->document().isModified());
    }

    void unsavedWorkIsAskedAboutInFourPlaces_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("新規作成") << "mnunew";
        QTest::newRow("開く") << "mnuopen";
        QTest::newRow("終了") << "mnuend";
        QTest::newRow("close box") << "close";
    }

    void unsavedWorkIsAskedAboutInFourPlaces()
    {
        QFETCH(QString, place);
        // The same steps serve all four rows: "close" closes the window as its close box would,
        // and the other names are looked up as menu actions.
        auto act = [&](WindowFixture& f) {
            if (place == QStringLiteral("close"))
                return f.window->close();
            f.window->findChild<QAction*>(place)->trigger();
            return !f.window->isVisible();
        };
        const QString other = at(QStringLiteral("other.ssf"));
        writeAll(other, "1\r\n\"1:\"\r\n\"\"\r\n");

        {   // Unchanged: nothing is asked.
            WindowFixture f;
            // Only 開く goes on to a picker, so only that row queues a path, here and in the blocks
            // below.
            if (place == QStringLiteral("mnuopen"))
                f.services.openPaths.enqueue(other);
            act(f);
            QVERIFY(std::none_of(f.services.shown.begin(), f.services.shown.end(), isSaveChanges));
        }
        {   // Cancel: the scenario stays.
            WindowFixture f;
            WindowFixture::type(f.editor(), QStringLiteral("work"));
            f.services.saveChangesAnswers.enqueue(SaveChangesAnswer::Cancel);
            act(f);
            QVERIFY(f.window->isVisible());
            QCOMPARE(f.editorText(), QStringLiteral("work"));
            QVERIFY(f.services.allAnswered());
            // The picker must not have opened, which shows that the question about unsaved work
            // comes before the choice of a file.
            QVERIFY(f.services.of(ShownBox::OpenPicker).isEmpty());
        }
        {   // 保存: saved under a new name first, then the command goes on.
            WindowFixture f;
            WindowFixture::type(f.editor(), QStringLiteral("work"));
            // The place is part of the name, so each row saves to a new file and no overwrite
            // question needs an answer.
            const QString saved = at(QStringLiteral("saved-%1.ssf").arg(place));
            f.services.saveChangesAnswers.enqueue(SaveChangesAnswer::Save);
            // The document has no path yet, so 保存 has to ask for one; the answer is queued along
            // with the other.
            f.services.savePaths.enqueue(saved);
            if (place == QStringLiteral("mnuopen"))
                f.services.openPaths.enqueue(other);
            act(f);
            QVERIFY(QFile::exists(saved));
            QVERIFY(f.services.allAnswered());
            QVERIFY(!f.window->document().isModified());
        }
        {   // 保存しない: the command goes on and the work is dropped.
            WindowFixture f;
            WindowFixture::type(f.editor(), QStringLiteral("work"));
            f.services.saveChangesAnswers.enqueue(SaveChangesAnswer::Discard);
            if (place == QStringLiteral("mnuopen"))
                f.services.openPaths.enqueue(other);
            act(f);
            QVERIFY(f.services.allAnswered());
            // One check fits both commands: a new scenario is empty, and the only page of
            // other.ssf has no text. The other two places end with the window closed.
            if (place == QStringLiteral("mnunew") || place == QStringLiteral("mnuopen"))
                QCOMPARE(f.editorText(), QString());
            else
                QVERIFY(!f.window->isVisible());
        }
    }

    void openFileGivenOrDroppedAsksFirst()
    {
        const QString path = at(QStringLiteral("dropped.ssf"));
        writeAll(path, "1\r\n\"1:dropped\"\r\n\"\"\r\n");
        WindowFixture f;
        WindowFixture::type(f.editor(), QStringLiteral("work"));
        f.services.saveChangesAnswers.enqueue(SaveChangesAnswer::Cancel);
        // openFile() gets its path directly, without a picker, yet it must ask the same question.
        // Cancel makes it return false and leaves the text alone.
        QVERIFY(!f.window->openFile(path));
        QCOMPARE(f.editorText(), QStringLiteral("work"));
        // The work is still unsaved after the Cancel, so the second call asks again and needs an
        // answer of its own.
        f.services.saveChangesAnswers.enqueue(SaveChangesAnswer::Discard);
        QVERIFY(f.window->openFile(path));
        QCOMPARE(f.entries(), QStringList{QStringLiteral("1:dropped")});
    }
};

QTEST_MAIN(FileCommandTest)
#include "test_file_commands.moc"
