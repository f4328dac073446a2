// Random scenarios -> generated script -> the play-test engine with random
// keys and a step limit. The engine must neither crash nor hang, whatever the
// pages hold; calculation lines carry raw bytes, so any HSP text reaches it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "player/engine.h"
#include "player/headless_host.h"
#include "player/route_explorer.h"

namespace {

using namespace velmora;
using namespace velmora::player;

// One input drives the whole way from page texts to a running program: randomLine builds the
// lines, generateScript and compileScript turn the pages into a program, and Engine runs it on a
// HeadlessHost. Bytes is shared by these stages, so what the pages leave over picks the drawing
// mode, the keys, the dialog answers and whether routes are explored.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
    // A byte of 7 with n = 5 gives 2. Used-up input gives 0, the first choice everywhere; n of 0
    // or less takes no byte.
    int below(int n) { return n > 0 ? next() % n : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The first five are complete commands; the others are heads that randomLine follows with argument
// pieces.
const char16_t* const kCommands[] = {
    u"***一時停止***", u"***擬似改ページ***", u"***終了***", u"***演奏中止***", u"***条件終了***",
    u"***選択肢X", u"***選択肢：", u"***ページ移動：", u"***計算：", u"***条件開始：", u"***タイトル：",
    u"***文章表示速度：", u"***効果音：", u"***BGM：", u"***セーブ：", u"***ロード：", u"***クイックセーブON",
    u"***クイックセーブOFF", u"***文字色：", u"***背景色：", u"***背景画像：", u"***キャラクター：", u"***フォント：",
};

// Pieces an argument is built from: digits, separators and HSP fragments.
const char16_t* const kPieces[] = {
    u"1", u"2", u"3", u"9", u"0", u"-", u"->", u"?", u"；", u"X", u"*", u"効果", u"B", u"自作色(", u")",
    u"赤", u"D.1", u"=", u"+", u":", u"If ", u" :", u"Else", u"GoTo *Page", u"GoSub *PressKey", u"Repeat 3",
    u"Loop", u"cnt", u"\"", u"a.bmp", u"640X480", u"\\", u"/", u"(", u"=>", u"and", u"Return", u"End", u"x",
};

std::u16string randomLine(Bytes& in)
{
    std::u16string line;
    int kind = in.below(4);
    if (kind == 0) {   // text
        for (int n = in.below(6); n > 0; --n)
            line += kPieces[in.below(std::size(kPieces))];
        return line;
    }
    line = kCommands[in.below(std::size(kCommands))];
    for (int n = in.below(6); n > 0; --n) {
        // Adds 0 to 94 to 0x20, so the character lies between 0x20 and 0x7E.
        if (in.below(8) == 0)
            line += static_cast<char16_t>(0x20 + in.below(0x5F));   // any ASCII
        else
            line += kPieces[in.below(std::size(kPieces))];
    }
    // About one command in five stays without its closing asterisks.
    if (in.below(5) != 0)
        line += u"***";
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    // Slot 0 belongs to no page, so page 1 lands at index 1.
    std::vector<std::u16string> pages{u""};
    int pageCount = 1 + in.below(5);
    for (int p = 0; p < pageCount; ++p) {
        std::u16string text;
        for (int l = in.below(10); l > 0; --l)
            text += randomLine(in) + u"\r\n";
        pages.push_back(text);
    }
    std::ostringstream out;
    ScriptLineTable lines;
    if (!generateScript(pages, out, &lines).ok)
        return 0;
    auto program = compileScript(out.str());

    HeadlessHost host;
    host.setDrawing(in.below(2) == 0);
    // Has the name of the a.bmp piece, so that generated picture commands can find a picture.
    host.addPicture("a.bmp", Canvas(Size{8, 8}, Rgb{0, 0, 9}));
    Engine engine(program, host, &lines);
    static const int kKeys[] = {32, 27, 49, 50, 51, 112, 113};
    std::int64_t steps = 0;
    while (steps < 100'000) {
        std::int64_t before = engine.steps();
        RunStatus s = engine.run(20'000);
        // The extra 1 counts the turn itself: a run that returns without taking a step still moves
        // towards the limit, so the loop ends after at most 100,000 turns.
        steps += engine.steps() - before + 1;
        if (s == RunStatus::Ended || s == RunStatus::Error)
            break;
        if (s == RunStatus::KeyWait) {
            host.releaseAll();
            // When the input has run out, each further wait gets the first key of the list.
            host.tap(kKeys[in.below(std::size(kKeys))]);
            if (in.below(3) == 0)
                host.queueDialogAnswer(in.below(2) == 0);
        }
    }
    // A small route exploration from the same script.
    if (in.below(8) == 0)
        exploreRoutes(program, &lines, RouteBudget{30'000, 100'000, 20});
    return 0;
}
