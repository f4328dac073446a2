// "Webゲームとして書き出し(&W)..." from the window: a saved scenario is
// written as a web game into the folder picked; missing files are listed
// with their place and the author chooses; an untitled scenario is refused.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "support/file_bytes.h"
#include "support/window_fixture.h"
#include "ui/app/qt_text.h"
#include "ui/editor/document_mirror.h"

using namespace velmora;
using namespace velmora::testing;

// Runs the menu command with queued answers to its dialogs, then looks at the boxes that were
// shown and the files in the picked folder. Qt Test runs all the tests on one object, so they
// share the scratch folder, and each one that exports picks a subfolder of its own.
class WebExportCommandTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString at(const QString& name) const { return dir.filePath(name); }

    // The window with pages as if loaded from story.ssf in the scratch folder.
    void loadSaved(WindowFixture& f, std::vector<std::u16string> texts)
    {
        // Pages are numbered from 1 and have empty names, as in "1:". The file story.ssf is never
        // written: passing its path is enough for the scenario to count as saved.
        ScenarioData data;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            data.entries.push_back(toU16(QString::number(k + 1)) + u":");
            data.texts.push_back(std::move(texts[k]));
        }
        f.window->mirror().run(
            [&] { f.window->document().loadScenario(std::move(data), toU16(at(QStringLiteral("story.ssf")))); });
    }

private slots:
    void theExampleIsWrittenIntoThePickedFolder()
    {
        WindowFixture f;
        QVERIFY(f.window->openFile(QStringLiteral(VELMORA_SOURCE_DIR "/examples/sample.ssf")));
        f.services.folderPaths.enqueue(at(QStringLiteral("web")));
        f.item("mnuweb")->trigger();
        QVERIFY(f.services.allAnswered());
        // The example has all its files beside it, so there is nothing to ask or warn about.
        QVERIFY(f.services.of(ShownBox::Message).isEmpty());
        const QList<ShownBox> pickers = f.services.of(ShownBox::FolderPicker);
        QCOMPARE(pickers.size(), 1);
        // The picker opens in the scenario's own folder.
        QCOMPARE(QDir(pickers[0].initialFolder).absolutePath(),
                 QFileInfo(QStringLiteral(VELMORA_SOURCE_DIR "/examples/sample.ssf")).absolutePath());
        QVERIFY(QFile::exists(at(QStringLiteral("web/index.html"))));
        QVERIFY(readAll(at(QStringLiteral("web/game.js"))).contains("\"room.bmp\""));
        const QString note = f.window->statusBar()->currentMessage();
        QVERIFY2(note.contains(QDir::toNativeSeparators(at(QStringLiteral("web/index.html")))), qPrintable(note));
    }

    void missingFilesAreListedAndTheAuthorGoesToTheFirst()
    {
        WindowFixture f;
        loadSaved(f, {u"一行目\r\n***背景画像：nothere.bmp；640X480***"});
        f.services.folderPaths.enqueue(at(QStringLiteral("missing")));
        // The first answer is Cancel: no page is written, and the editor goes to the command at
        // fault and selects it.
        f.services.okCancelAnswers.enqueue(false);
        f.item("mnuweb")->trigger();
        const QList<ShownBox> asked = f.services.of(ShownBox::OkCancel);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].text.contains(QStringLiteral(u"1ページ 2行目")), qPrintable(asked[0].text));
        QVERIFY2(asked[0].text.contains(QStringLiteral("nothere.bmp")), qPrintable(asked[0].text));
        QVERIFY(!QFile::exists(at(QStringLiteral("missing/index.html"))));
        QCOMPARE(f.pageNumber()->text(), QStringLiteral("1"));
        QCOMPARE(f.editor()->textCursor().selectedText(), QStringLiteral(u"***背景画像：nothere.bmp；640X480***"));

        // The same export again, now answered with OK, which writes the game in spite of the
        // missing picture.
        f.services.folderPaths.enqueue(at(QStringLiteral("missing")));
        f.services.okCancelAnswers.enqueue(true);
        f.item("mnuweb")->trigger();
        QVERIFY(QFile::exists(at(QStringLiteral("missing/index.html"))));
        QVERIFY(f.services.allAnswered());
    }

    void anUntitledScenarioIsToldToBeSavedFirst()
    {
        WindowFixture f;
        f.item("mnuweb")->trigger();
        // The refusal comes before any folder is asked for.
        QCOMPARE(f.services.of(ShownBox::FolderPicker).size(), 0);
        const QList<ShownBox> told = f.services.of(ShownBox::Message);
        QCOMPARE(told.size(), 1);
        QVERIFY(told[0].text.contains(QStringLiteral(u"保存してください")));
    }
};

QTEST_MAIN(WebExportCommandTest)
#include "test_web_export_command.moc"
