// The character placement window over the game screen at the insertion line:
// the background's pixels under the frame, the picture in the frame with its
// black left out, and the designed size and result kept.
#include <QPushButton>
#include <QtTest>

#include "core/document/scenario.h"
#include "support/dialog_test_support.h"
#include "support/play_fixture.h"
#include "ui/app/qt_text.h"
#include "ui/dialogs/character_placement_dialog.h"
#include "ui/editor/command_insertion.h"

using namespace velmora;
using namespace velmora::testing;
using velmora::test::DialogScriptedServices;
using velmora::test::runMenuItem;
using velmora::test::whenModal;

class TestPlacementOverScreen : public QObject {
    Q_OBJECT

private slots:
    void framesTheCharacterOverTheRealScreen()
    {
        PlayGame game;
        Document document;
        auto pages = game.samplePages();
        ScenarioData data;
        for (std::size_t k = 1; k < pages.size(); ++k) {
            data.entries.push_back(toU16(QString::number(k)) + u":");
            data.texts.push_back(pages[k]);
        }
        document.loadScenario(std::move(data), toU16(game.scenarioPath()));
        document.showPageLine(1, 8);   // the sample's own character line: the room is shown before it
        document.setSelection(document.selectionStart(), 0);
        DialogScriptedServices services;
        services.openAnswers << game.path(QStringLiteral("mio.bmp"));
        QWidget owner;
        owner.show();
        CommandInsertion insertion(&owner, document, services);
        QImage shown;
        QSize size;
        whenModal([&](QDialog* dialog) {
            auto* placement = static_cast<CharacterPlacementDialog*>(dialog);
            size = placement->size();
            // The screen is computed off the GUI thread and arrives while the dialog is open.
            QTest::qWaitFor([&] { return placement->showsScreen(); }, 20000);
            shown = placement->grab().toImage();
            QTest::mousePress(placement, Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
            QTest::mouseClick(placement->okButton(), Qt::LeftButton);
        });
        QVERIFY(runMenuItem(insertion, QStringLiteral("mnucha")));
        QCOMPARE(size, QSize(640, 480));
        // The frame starts at (8, 80), 160 × 320: mio's black margin shows the
        // room's red quarter, her body is drawn, and the room is around the frame.
        QCOMPARE(shown.pixel(8 + 20, 80 + 20), RoomRed);
        QCOMPARE(shown.pixel(8 + 80, 80 + 160), MioBody);
        QCOMPARE(shown.pixel(600, 400), RoomBlue);
        QCOMPARE(shown.pixel(8, 80 + 100), qRgb(0, 0, 255));   // the frame's blue outline
        QVERIFY(toQString(document.editorText()).contains(QStringLiteral("***キャラクター：mio.bmp；300X100；160X320***")));
    }
};

QTEST_MAIN(TestPlacementOverScreen)
#include "test_placement_over_screen.moc"
