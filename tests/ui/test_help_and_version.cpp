// 使い方 and バージョン情報.
#include <QDir>
#include <QTest>
#include <QTextBrowser>

#include "core/grammar/command_markup.h"
#include "support/window_fixture.h"
#include "ui/app/help_window.h"
#include "ui/app/qt_text.h"
#include "ui/app/version_box.h"

using namespace velmora;
using namespace velmora::testing;

// Triggers the version and manual items of a real window and checks what the user gets to see. The
// version text arrives as a message box recorded by the fixture's services, while the manual opens
// as a child window of its own, whose text is then searched. The manual is compared with the
// grammar's own constants, so the two cannot drift apart unnoticed.
class HelpAndVersionTest : public QObject {
    Q_OBJECT
private slots:
    void versionBoxLines()
    {
        WindowFixture f;
        f.item("mnuver")->trigger();
        const QList<ShownBox> shown = f.services.of(ShownBox::Message);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("バージョン情報"));
        QVERIFY(!shown[0].warning);
        const QStringList lines = shown[0].text.split(QStringLiteral("\r\n"));
        // Exactly one of the five lines is blank, the third. A line break at the end would add
        // another empty entry to the list.
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[0].startsWith(QStringLiteral("          Velmora  for HSP")));
        QVERIFY(!lines[0].startsWith(QStringLiteral("           ")));
        QVERIFY(lines[0].contains(QString::fromLatin1(VELMORA_VERSION)));
        QCOMPARE(lines.count(QString()), 1);
        QVERIFY(lines[2].isEmpty());
        QVERIFY(!shown[0].text.endsWith(QStringLiteral("\r\n")));
    }

    void helpWithoutAHelpFileShowsTheManualAndChangesNothing()
    {
        // The built-in manual is what appears without a help file, so the test means nothing if
        // one lies in the working directory.
        QVERIFY(!QFile::exists(QDir::current().filePath(helpFileName())));
        WindowFixture f;
        // Some text has to be there first, to show that opening the manual leaves the editor
        // alone.
        WindowFixture::type(f.editor(), QStringLiteral("本文"));
        f.item("mnuhowto")->trigger();
        auto* help = f.window->findChild<HelpWindow*>();
        QVERIFY(help && help->isVisible());
        QCOMPARE(f.editorText(), QStringLiteral("本文"));
        QVERIFY(f.services.shown.isEmpty());
        // The manual names every command line by its head.
        const QString manual = help->manualText();
        // These are the same constants that the grammar uses: a head changed there but not in the
        // manual makes this fail, with the head as the message.
        for (std::u16string_view head : {markup::Pause, markup::PageMoveHead, markup::PseudoPageBreak,
                                         markup::ChoiceCountHead, markup::ChoiceBranchHead, markup::ConditionStartHead,
                                         markup::ConditionEnd, markup::EndOfGame, markup::TextSpeedHead,
                                         markup::TitleHead, markup::FontHead, markup::TextColorHead,
                                         markup::BackColorHead, markup::BackgroundImageHead, markup::CharacterHead,
                                         markup::SoundEffectHead, markup::BgmHead, markup::StopMusic,
                                         markup::DataSaveHead, markup::DataLoadHead, markup::QuickSaveOnHead,
                                         markup::QuickSaveOffHead, markup::CalculationHead})
            QVERIFY2(manual.contains(toQString(head)), qPrintable(toQString(head)));
        for (const char* menu : {"ファイル(F)", "コマンドの挿入(C)", ".ssf", "*Page1"})
            QVERIFY2(manual.contains(QString::fromUtf8(menu)), menu);
    }
};

QTEST_MAIN(HelpAndVersionTest)
#include "test_help_and_version.moc"
