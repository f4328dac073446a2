// ツール → 翻訳: the PO file written from the editor, read back, edited in the
// translation view (written through to the file), and the translation's
// findings in the problems panel.
#include <QAction>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/document/scenario.h"
#include "core/text/text.h"
#include "core/translation/po_reader.h"
#include "support/file_bytes.h"
#include "support/window_fixture.h"
#include "ui/aids/translation_commands.h"
#include "ui/aids/translation_findings_view.h"
#include "ui/aids/translation_view.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// A file that cannot be parsed gives an empty catalog, so a test fails at its check for the entry
// instead of on an empty optional.
po::Catalog readPo(const QString& path)
{
    auto read = po::readCatalog(readAll(path).toStdString());
    return read.catalog.value_or(po::Catalog{});
}

// Compares the whole message id and returns the first match, or null if there is none. The pointer
// leads into catalog and is good only while that catalog exists.
const po::Entry* find(const po::Catalog& catalog, std::u16string_view id)
{
    for (const auto& entry : catalog.entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

} // namespace

// The tests drive export and import through the menu items, with the file dialogs' answers queued
// beforehand, and then compare three things: the table in the translation view, the PO file on
// disk and the list of findings. An edit in the table is followed by a fresh read of the file,
// with no save step between, which is what shows that it was written through.
class TranslationTest : public QObject {
    Q_OBJECT
private slots:
    void menuItemsAreThere()
    {
        WindowFixture f;
        for (const char* name : {"toolsTranslationExport", "toolsTranslationImport", "toolsTranslationView"})
            QVERIFY2(f.item(name), name);
        QCOMPARE(f.item("toolsTranslationExport")->text(), QStringLiteral(u"書き出し(&E)..."));
        QCOMPARE(f.item("toolsTranslationImport")->text(), QStringLiteral(u"読み込み(&I)..."));
    }

    void exportThenEditWritesThroughToTheFile()
    {
        QTemporaryDir dir;
        WindowFixture f;
        // The same sentence stands on both sides of a pause, so one message has two places in the
        // table. The pause itself has nothing to translate: four lines give three rows.
        f.window->document().loadScenario({{u"1:", u"2:"}, {u"***タイトル：旅***\r\nおはよう。\r\n***一時停止***\r\nおはよう。", u"二ページ目"}}, u"");
        auto* commands = f.window->findChild<TranslationCommands*>();
        QVERIFY(commands);
        // Named without an extension on purpose, to see .po added.
        const QString path = dir.filePath(QStringLiteral("en"));
        f.services.savePaths.enqueue(path);
        f.item("toolsTranslationExport")->trigger();
        QVERIFY(f.services.allAnswered());
        QCOMPARE(commands->filePath(), path + QStringLiteral(".po"));   // the extension added
        QVERIFY(QFileInfo::exists(path + QStringLiteral(".po")));

        // The view shows page 1's title and its two lines (one message).
        auto* view = commands->view();
        QVERIFY(view->isVisible());
        auto* table = view->table();
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, TranslationView::LineColumn)->text(), QStringLiteral(u"1 タイトル"));
        QCOMPARE(table->item(1, TranslationView::SourceColumn)->text(), QStringLiteral(u"おはよう。"));
        QVERIFY(!table->accessibleName().isEmpty());

        // Setting the item's text has the same effect as typing in the cell: the table reports a
        // change, and the file is written from that.
        table->item(1, TranslationView::TranslationColumn)->setText(QStringLiteral("Good morning."));
        const auto catalog = readPo(commands->filePath());
        const auto* entry = find(catalog, u"おはよう。");
        QVERIFY(entry);
        QCOMPARE(entry->translation(), std::u16string_view(u"Good morning."));
        QVERIFY(!entry->fuzzy());
        // Both places of the line show the translation at once.
        QCOMPARE(table->item(2, TranslationView::TranslationColumn)->text(), QStringLiteral("Good morning."));

        // Another page in the editor: the view follows.
        f.retype(f.pageNumber(), QStringLiteral("2"));
        // Brings the view up to date now, so the test need not wait for it to follow by itself.
        commands->refresh();
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, TranslationView::SourceColumn)->text(), QStringLiteral(u"二ページ目"));
    }

    void importShowsFuzzyAndFindings()
    {
        QTemporaryDir dir;
        WindowFixture f;
        f.window->document().loadScenario({{u"1:"}, {u"とても長い行\r\n書き直した行\r\n訳の字"}}, u"");
        const QString path = dir.filePath(QStringLiteral("en.po"));
        // One entry for each kind of finding: a translation of 120 wide letters, a fuzzy one that
        // carries its previous source text, and one with a letter outside ASCII. That letter is
        // written as its UTF-8 bytes C3 A9, which decode to 3 * 64 + 41 = 233, the U+00E9 looked
        // for below.
        writeAll(path, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                        "msgid \"とても長い行\"\nmsgstr \"" + QByteArray(120, 'w') + "\"\n\n"
                        "#, fuzzy\n#| msgid \"書いた行\"\nmsgid \"書き直した行\"\nmsgstr \"A line\"\n\n"
                        "msgid \"訳の字\"\nmsgstr \"caf\xC3\xA9\"\n");
        auto* commands = f.window->findChild<TranslationCommands*>();
        f.item("toolsProblems")->trigger();   // the findings are made while the panel is shown
        f.services.openPaths.enqueue(path);
        f.item("toolsTranslationImport")->trigger();
        QVERIFY(f.services.allAnswered());
        QVERIFY(commands->catalog());

        auto* table = commands->view()->table();
        QCOMPARE(table->rowCount(), 3);
        auto* mark = table->item(1, TranslationView::FuzzyColumn);
        QCOMPARE(mark->checkState(), Qt::Checked);
        QVERIFY(table->item(1, TranslationView::TranslationColumn)->toolTip().contains(QStringLiteral(u"書いた行")));

        // The problems panel lists the too-wide line, the fuzzy one and the é.
        auto* findings = commands->findingsView();
        QVERIFY(!findings->isHidden());
        // The findings stand in the order of the page's lines: width first, fuzzy second, the
        // letter last.
        QCOMPARE(findings->list()->topLevelItemCount(), 3);
        QVERIFY(findings->list()->topLevelItem(0)->text(3).contains(QStringLiteral(u"ピクセル")));
        QVERIFY(findings->list()->topLevelItem(2)->text(3).contains(QStringLiteral("U+00E9")));
        QVERIFY(findings->summary()->text().contains(QStringLiteral(u"要確認 1 行")));

        // Taking the mark off writes the file without it, and the finding goes.
        mark->setCheckState(Qt::Unchecked);
        const auto* entry = find(readPo(path), u"書き直した行");
        QVERIFY(entry);
        QVERIFY(!entry->fuzzy());
        QVERIFY(!entry->previousId);
        commands->refresh();
        QCOMPARE(findings->list()->topLevelItemCount(), 2);

        // A finding leads to its line.
        emit findings->list()->itemActivated(findings->list()->topLevelItem(1), 0);
        QCOMPARE(f.editor()->textCursor().blockNumber(), 2);
    }

    void aFileThatCannotBeReadIsNamedWithItsLine()
    {
        QTemporaryDir dir;
        WindowFixture f;
        const QString path = dir.filePath(QStringLiteral("bad.po"));
        writeAll(path, "msgid \"a\"\nmsgstr \"b\n");
        auto* commands = f.window->findChild<TranslationCommands*>();
        // Called with the path directly, so no file dialog takes part and the one box shown is the
        // error.
        QVERIFY(!commands->importFrom(path));
        QCOMPARE(f.services.shown.size(), 1);
        QVERIFY(f.services.shown.first().text.contains(QStringLiteral(u"bad.po: 2行目")));
        QVERIFY(!commands->catalog());
        // Exporting over it would lose what is there: nothing is written.
        QVERIFY(!commands->exportTo(path));
        // Compared byte for byte, so even a rewrite with the same meaning would be noticed.
        QCOMPARE(readAll(path), QByteArray("msgid \"a\"\nmsgstr \"b\n"));
    }
};

QTEST_MAIN(TranslationTest)
#include "test_translation.moc"
