// "HSP用スクリプトの生成(&H)" from the window: the picker, the extension, the
// overwrite question, the end state and the failure report.
#include <QApplication>
#include <QDir>
#include <QStatusBar>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "../support/script_fingerprints.h"
#include "support/file_bytes.h"
#include "support/window_fixture.h"
#include "ui/editor/document_mirror.h"
#include "ui/app/qt_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Loads pages (CR LF texts) into the window as a file would.
void loadPages(WindowFixture& f, const std::vector<std::u16string>& texts)
{
    // Entries and texts grow together, one of each per page, so page k + 1 has its entry and its
    // text at index k.
    ScenarioData data;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        data.entries.push_back(toU16(QString::number(k + 1)) + u":");
        data.texts.push_back(texts[k]);
    }
    // The empty path loads the pages as a scenario without a file, so no name or folder can be
    // drawn from it.
    f.window->mirror().run([&] { f.window->document().loadScenario(std::move(data), u""); });
}

} // namespace

// Each test queues the answers to the pickers and questions before it triggers the menu item, then
// reads back the boxes that were shown and the bytes that were written. A picker with no answer
// queued counts as cancelled.
class ScriptGenerationTest : public QObject {
    Q_OBJECT
private:
    // One folder serves all the tests and lasts as long as the test object. Every test therefore
    // uses script names of its own: a script left by another would bring up the overwrite
    // question.
    QTemporaryDir dir;
    QString at(const QString& name) const { return dir.filePath(name); }

private slots:
    // The editor writes the bytes the command line writes, on every platform.
    void theExamplesGiveTheRecordedScripts()
    {
        // VELMORA_SOURCE_DIR has to be defined as a string literal, since it is joined to the rest
        // at compile time.
        const QString examples = QStringLiteral(VELMORA_SOURCE_DIR "/examples/");
        const std::pair<const char*, ScriptFingerprint> cases[] = {{"sample", SampleScript},
                                                                   {"branching", BranchingScript}};
        for (const auto& [name, expected] : cases) {
            // A new window for each example, so neither queued answers nor shown boxes carry over
            // to the next.
            WindowFixture f;
            QVERIFY(f.window->openFile(examples + QLatin1String(name) + QStringLiteral(".ssf")));
            const QString script = at(QLatin1String(name) + QStringLiteral(".as"));
            f.services.savePaths.enqueue(script);
            f.services.okCancelAnswers.enqueue(true);   // the branching example's "?" does not stop it
            f.item("mnuhsp")->trigger();
            QVERIFY2(f.services.of(ShownBox::Message).isEmpty(), name);
            // The file is compared as bytes through its fingerprint, so line ends and encoding
            // count as well as the words.
            QVERIFY2(fingerprintOf(readAll(script).toStdString()) == expected, name);
        }
    }

    void theAuthorStaysOnThePageAndTheBarSaysWhereTheScriptWent()
    {
        WindowFixture f;
        loadPages(f, {u"一", u"二", u"三の一\r\n三の二\r\n最後の行"});
        // Row 1 is page 2. The author is put on neither the first nor the last page, so that any
        // move during the generation would show.
        f.clickEntry(1);
        f.pageList()->setFocus();
        // Given without an extension; the file appears as end.as.
        f.services.savePaths.enqueue(at(QStringLiteral("end")));
        f.item("mnuhsp")->trigger();
        const QList<ShownBox> pickers = f.services.of(ShownBox::SavePicker);
        QCOMPARE(pickers.size(), 1);
        QCOMPARE(pickers[0].filters.size(), 3);
        QCOMPARE(pickers[0].filters[0].description, QStringLiteral("ＨＳＰスクリプト(*.as)"));
        QCOMPARE(pickers[0].filters[1].description, QStringLiteral("HSP 3 スクリプト (*.hsp)"));
        QCOMPARE(pickers[0].filters[1].pattern, QStringLiteral("*.hsp"));
        QCOMPARE(pickers[0].filters[2].description, QStringLiteral("全てのﾌｧｲﾙ(*.*)"));
        // The row selected when the picker opens, counted from zero: the .as one.
        QCOMPARE(pickers[0].filter, 0);
        // The last page is in the script, while the window still shows page 2.
        QVERIFY(readAll(at(QStringLiteral("end.as"))).contains("*Page3"));
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("2"));
        QCOMPARE(f.selectedRow(), 1);
        QVERIFY(f.services.of(ShownBox::Message).isEmpty());
        const QString note = f.window->statusBar()->currentMessage();
        QVERIFY2(note.contains(QDir::toNativeSeparators(at(QStringLiteral("end.as")))), qPrintable(note));
        QVERIFY2(note.contains(QStringLiteral(u"3ページ")), qPrintable(note));
        QVERIFY2(note.contains(QStringLiteral(u"秒")), qPrintable(note));   // the time taken
    }

    void proposesTheScenariosNameInItsFolder()
    {
        WindowFixture f;
        ScenarioData data;
        data.entries = {u"1:"};
        data.texts = {u"本文"};
        const QString scenario = at(QStringLiteral("story.ssf"));
        // No such file is written: the proposal comes from the path alone, story.ssf giving
        // story.as in the same folder.
        f.window->mirror().run([&] { f.window->document().loadScenario(std::move(data), toU16(scenario)); });
        f.item("mnuhsp")->trigger();   // no answer queued: cancelled
        const QList<ShownBox> pickers = f.services.of(ShownBox::SavePicker);
        QCOMPARE(pickers.size(), 1);
        QCOMPARE(pickers[0].proposedName, QStringLiteral("story.as"));
        // Both sides are made absolute so that two spellings of one folder compare equal.
        QCOMPARE(QDir(pickers[0].initialFolder).absolutePath(), QDir(dir.path()).absolutePath());
    }

    // The second row writes the HSP 3 script, named .hsp; the scenario file
    // remembers the row, and another scenario file still starts at HSP 2.
    void theHsp3RowWritesTheHsp3ScriptAndIsRemembered()
    {
        const QString scenario = at(QStringLiteral("saga.ssf"));
        // Each block below makes a new window and loads the same text under a path. What is
        // remembered must therefore outlast the window and belong to that path.
        auto load = [&](WindowFixture& f, const QString& path) {
            ScenarioData data;
            data.entries = {u"1:"};
            data.texts = {u"本文\r\n***計算：A=1+2*3***\r\n***効果音：a.wav***"};
            f.window->mirror().run([&] { f.window->document().loadScenario(std::move(data), toU16(path)); });
        };
        {
            WindowFixture f;
            load(f, scenario);
            f.services.savePaths.enqueue(at(QStringLiteral("saga.as")));   // the name proposed, the row changed
            // Row 1 is the HSP 3 one. The chosen row decides the extension, so saga.as becomes
            // saga.hsp.
            f.services.saveFilterRows.enqueue(1);
            f.item("mnuhsp")->trigger();
            QVERIFY(f.services.of(ShownBox::Message).isEmpty());
            // The recorded filter is the row the picker opened with, not the one chosen in it.
            QCOMPARE(f.services.of(ShownBox::SavePicker).value(0).filter, 0);
            // The extension was exchanged, not added, and nothing was written under the old name.
            QVERIFY(!QFile::exists(at(QStringLiteral("saga.as"))));
            const QByteArray script = readAll(at(QStringLiteral("saga.hsp")));
            QVERIFY(script.startsWith(QStringLiteral(";HSP 3 ").toLatin1()));
            // HSP 2 works from left to right, so 1+2*3 is 9 there; HSP 3 multiplies first and
            // would give 7. The parentheses keep the result at 9.
            QVERIFY(script.contains("        A=(1+2)*3\r\n"));
            QVERIFY(script.contains("mmload \"a.wav\",1:mmplay 1"));
        }
        {
            WindowFixture f;
            load(f, scenario);
            f.item("mnuhsp")->trigger();   // cancelled
            const QList<ShownBox> pickers = f.services.of(ShownBox::SavePicker);
            QCOMPARE(pickers.size(), 1);
            QCOMPARE(pickers[0].proposedName, QStringLiteral("saga.hsp"));
            QCOMPARE(pickers[0].filter, 1);
        }
        {
            WindowFixture f;
            // A path with nothing remembered, in the same folder, so the memory cannot belong to
            // the folder.
            load(f, at(QStringLiteral("other.ssf")));
            f.item("mnuhsp")->trigger();
            const QList<ShownBox> pickers = f.services.of(ShownBox::SavePicker);
            QCOMPARE(pickers.value(0).proposedName, QStringLiteral("other.as"));
            QCOMPARE(pickers.value(0).filter, 0);
        }
        {
            // Back to HSP 2: the .as script, remembered again.
            WindowFixture f;
            load(f, scenario);
            // The exchange the other way round: a name ending in .hsp with row 0 is written as
            // saga.as.
            f.services.savePaths.enqueue(at(QStringLiteral("saga.hsp")));
            f.services.saveFilterRows.enqueue(0);
            f.item("mnuhsp")->trigger();
            // The HSP 2 script needs no parentheses and keeps the expression as the author wrote
            // it.
            QVERIFY(readAll(at(QStringLiteral("saga.as"))).contains("        A=1+2*3\r\n"));
            f.item("mnuhsp")->trigger();   // cancelled
            // Index 1 is the second picker of this window. value() gives an empty box when there
            // is none, so a missing picker fails the comparison instead of reading past the end.
            QCOMPARE(f.services.of(ShownBox::SavePicker).value(1).proposedName, QStringLiteral("saga.as"));
        }
    }

    void extensionIsAddedCaseSensitively_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("bare") << "story" << "story.as";
        QTest::newRow("with extension") << "tale.as" << "tale.as";
        // .AS is not taken for .as, so the extension is added after it.
        QTest::newRow("upper case") << "saga.AS" << "saga.AS.as";
    }

    void extensionIsAddedCaseSensitively()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        WindowFixture f;
        f.services.savePaths.enqueue(at(chosen));
        f.item("mnuhsp")->trigger();
        QVERIFY(QFile::exists(at(written)));
    }

    void overwriteQuestion()
    {
        const QString path = at(QStringLiteral("existing.as"));
        {
            // The scope closes the file, so its bytes are on disk before the generation looks at
            // it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old script");
        }
        WindowFixture f;
        f.services.savePaths.enqueue(path);
        f.services.okCancelAnswers.enqueue(false);
        f.item("mnuhsp")->trigger();
        // Declining leaves the old script byte for byte.
        QCOMPARE(readAll(path), QByteArray("old script"));
        const QList<ShownBox> asked = f.services.of(ShownBox::OkCancel);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("このファイルは既に存在します。\r\n新しいファイルに置き換えますか？"));
        QCOMPARE(asked[0].title, QStringLiteral("確認"));
        QVERIFY(asked[0].okIsDefault);
        // The same window is asked again, now with a yes, so a refusal must not block a later try.
        f.services.savePaths.enqueue(path);
        f.services.okCancelAnswers.enqueue(true);
        f.item("mnuhsp")->trigger();
        QVERIFY(readAll(path).contains("*Page1"));
    }

    void failureIsReportedAtItsLineAndKeepsTheOldScript()
    {
        const QString path = at(QStringLiteral("broken.as"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old script");
        }
        WindowFixture f;
        // The title command on page 2 has nothing after its name, so the generation fails there,
        // between two lines that are fine.
        loadPages(f, {u"一", u"二の一\r\n***タイトル***\r\n二の三", u"三"});
        f.services.savePaths.enqueue(path);
        // The author agrees to replace the file, and the old script must survive all the same: the
        // failure has to come before anything is written over it.
        f.services.okCancelAnswers.enqueue(true);
        f.item("mnuhsp")->trigger();
        const QList<ShownBox> shown = f.services.of(ShownBox::Message);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(QStringLiteral("2ページ 2行目")), qPrintable(shown[0].text));
        QVERIFY(shown[0].text.contains(QStringLiteral("***タイトル***")));
        QVERIFY(shown[0].text.contains(path));
        QCOMPARE(readAll(path), QByteArray("old script"));
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("2"));
        // The window goes to the failing page and selects the whole line, ready to be corrected.
        QCOMPARE(f.editor()->textCursor().selectedText(), QStringLiteral("***タイトル***"));
    }

    void aReadOnlyScriptIsNotReplaced()
    {
        WindowFixture f;
        loadPages(f, {u"本文"});
        const QString path = at(QStringLiteral("readonly.as"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // The file can be read but not written, so agreeing to the replacement is not enough.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        f.services.savePaths.enqueue(path);
        f.services.okCancelAnswers.enqueue(true);
        f.item("mnuhsp")->trigger();
        const QList<ShownBox> shown = f.services.of(ShownBox::Message);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].text.contains(QStringLiteral("readonly.as")), qPrintable(shown[0].text));
        QVERIFY2(shown[0].text.contains(QStringLiteral("読み取り専用")), qPrintable(shown[0].text));
        QCOMPARE(readAll(path), QByteArray("old"));
        // Made writable again so that the temporary folder can be removed at the end; Windows does
        // not delete a read-only file.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void unwritableCharactersStopBeforeWriting()
    {
        const QString path = at(QStringLiteral("emoji.as"));
        WindowFixture f;
        // The emoji lies outside the basic plane and takes two char16_t units. It stands on page 2
        // so that the message has to name the right page and line.
        loadPages(f, {u"一", std::u16string(u"二") + u"\U0001F600"});
        f.services.savePaths.enqueue(path);
        f.item("mnuhsp")->trigger();
        const QList<ShownBox> shown = f.services.of(ShownBox::Message);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].text.contains(QStringLiteral("2ページ 1行目")));
        // Not even an empty file is left behind.
        QVERIFY(!QFile::exists(path));
    }

    void quotesOnTextLinesAreOfferedForReplacementButNotInCommandLines()
    {
        WindowFixture f;
        loadPages(f, {u"***計算：A=\"x\"***"});
        f.services.savePaths.enqueue(at(QStringLiteral("calc.as")));
        f.item("mnuhsp")->trigger();
        // Quotes in a command line belong to its expression, so they are not asked about and reach
        // the script unchanged.
        QVERIFY(f.services.of(ShownBox::OkCancel).isEmpty());
        QVERIFY(readAll(at(QStringLiteral("calc.as"))).contains("A=\"x\""));

        // Loaded into the same window, whose list of shown boxes goes on growing; the first half
        // added no question, so the count of one below is this one.
        loadPages(f, {u"彼は\"はい\"と言った"});
        f.services.savePaths.enqueue(at(QStringLiteral("said.as")));
        f.services.okCancelAnswers.enqueue(true);
        f.item("mnuhsp")->trigger();
        QCOMPARE(f.services.of(ShownBox::OkCancel).size(), 1);
        // The half-width quotes become full-width ones in the page itself, not only in the script,
        // so the scenario now has unsaved work.
        QCOMPARE(f.editorText(), QStringLiteral("彼は＂はい＂と言った"));
        QVERIFY(f.window->document().isModified());
    }
};

// QTEST_MAIN creates the QApplication that the windows need and then runs the private slots; a
// slot whose name ends in _data supplies the rows for the test of the same name.
QTEST_MAIN(ScriptGenerationTest)
#include "test_script_generation.moc"
