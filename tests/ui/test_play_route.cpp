// The shortest route of keys to a page, searched headless with the game's
// folder, so that pictures on the way do not stop it.
#include <QtTest>

#include "player/key_names.h"
#include "support/play_fixture.h"
#include "ui/play/play_route.h"

using namespace velmora;
using namespace velmora::testing;

using Keys = std::vector<int>;
Q_DECLARE_METATYPE(Keys)
Q_DECLARE_METATYPE(std::optional<Keys>)

namespace {

constexpr int Space = player::kKeySpace;
constexpr int Key1 = player::kKeyDigit1;
constexpr int Key2 = player::kKeyDigit1 + 1;

// Page 1 asks twice, page 4 is reached by 1 then 2 or straight by 2 then
// nothing; page 5 only through page 4's pause; page 6 by no route at all.
std::vector<std::u16string> branching()
{
    return pagesOf({
        u"***背景画像：room.bmp；640X480***\r\n一\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->3***\r\n",
        u"二\r\n***選択肢X2***\r\n***選択肢：1->2***\r\n***選択肢：2->4***\r\n",
        u"三\r\n***ページ移動：4***\r\n",
        u"四\r\n***一時停止***\r\n***ページ移動：5***\r\n",
        u"五\r\n***終了***\r\n",
        u"六\r\n",
    });
}

} // namespace

class TestPlayRoute : public QObject {
    Q_OBJECT

private slots:
    void fewestKeysToEachPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<std::optional<Keys>>("expected");
        QTest::newRow("the first page") << 1 << std::optional<Keys>(Keys{});
        QTest::newRow("one choice") << 2 << std::optional<Keys>(Keys{Key1});
        QTest::newRow("the shorter of two ways") << 4 << std::optional<Keys>(Keys{Key2});
        QTest::newRow("past a pause") << 5 << std::optional<Keys>(Keys{Key2, Space});
        QTest::newRow("no route") << 6 << std::optional<Keys>();
    }

    void fewestKeysToEachPage()
    {
        QFETCH(int, page);
        QFETCH(std::optional<Keys>, expected);
        PlayGame game;
        PlayScript script = buildPlayScript(branching());
        QVERIFY(script.generation.ok);
        QCOMPARE(shortestPlayRoute(script, page, game.folder()), expected);
    }

    void withoutThePictureTheRouteStops()
    {
        QTemporaryDir empty;
        PlayScript script = buildPlayScript(branching());
        QCOMPARE(shortestPlayRoute(script, 2, empty.path()), std::optional<Keys>());
    }
};

QTEST_MAIN(TestPlayRoute)
#include "test_play_route.moc"
