// Command line -> statement lines, through translateCommandLine, with the
// plain prefix. Expected statements are given without the prefix.
#include <gtest/gtest.h>

#include "generator/hsp2/hsp2_target.h"
#include "recording_sink.h"
#include "utf8_print.h"

namespace velmora {
namespace {

using testing::RecordingSink;

// A command line and its statements without the eight-space prefix. An empty list means that the
// command writes no line, while a list with one empty string means a line that holds only the
// prefix.
struct Case {
    std::u16string_view line;
    std::vector<std::u16string> statements;
};

// Starts each line with a fresh prefix and also checks that the command leaves no condition
// behind. Written is expected even for commands that produce no lines.
std::vector<std::u16string> translatePlain(std::u16string_view line)
{
    LinePrefix prefix;
    RecordingSink sink;
    EXPECT_EQ(translateCommandLine(line, prefix, sink), TranslateResult::Written) << testing::utf8(line);
    EXPECT_FALSE(prefix.isConditional());
    return sink.lines;
}

void expectStatements(const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        std::vector<std::u16string> expected;
        // Eight spaces are what an unconditional prefix puts before each statement, so the tables
        // below can leave them out.
        for (const auto& s : c.statements)
            expected.push_back(u"        " + s);
        EXPECT_EQ(translatePlain(c.line), expected) << testing::utf8(c.line);
    }
}

TEST(Translators, CommandsWithoutArguments)
{
    // Text after the closing stars is ignored for these commands, as the second case shows.
    expectStatements({
        {u"***一時停止***", {u"GoSub *PressKey"}},
        {u"***一時停止***ここまで", {u"GoSub *PressKey"}},
        {u"***擬似改ページ***", {u"GoSub *PressKey:GoSub *ClearPage"}},
        {u"***終了***", {u"GoSub *PressKey:End"}},
        {u"***演奏中止***", {u"SndOff"}},
    });
}

TEST(Translators, PageMoveAndChoices)
{
    // Fields are cut by position. A page number starts at character 10 and runs to the next star,
    // so 1*2 gives 1, and without a star it is empty. The digit after 選択肢X is a single character,
    // so X12 gives 1. In a choice, character 8 is the option and the page starts at 11, whatever
    // stands between them.
    expectStatements({
        {u"***ページ移動：7***", {u"GoSub *ClearPage:GoTo *Page7"}},
        {u"***ページ移動：12***", {u"GoSub *ClearPage:GoTo *Page12"}},
        {u"***ページ移動:12***", {u"GoSub *ClearPage:GoTo *Page12"}},     // position 9 not examined
        {u"***ページ移動：12", {u"GoSub *ClearPage:GoTo *Page"}},         // no star: empty page
        {u"***ページ移動：***", {u"GoSub *ClearPage:GoTo *Page"}},
        {u"***ページ移動", {u"GoSub *ClearPage:GoTo *Page"}},             // start past the end
        {u"***ページ移動：1*2***", {u"GoSub *ClearPage:GoTo *Page1"}},
        {u"***選択肢X3***", {u"Number=3:GoSub *Choice"}},
        {u"***選択肢X12***", {u"Number=1:GoSub *Choice"}},
        {u"***選択肢X", {u"Number=:GoSub *Choice"}},
        {u"***選択肢：2->15***", {u"If GoPage=2 :GoSub *ClearPage:GoTo *Page15"}},
        {u"***選択肢：2->5***", {u"If GoPage=2 :GoSub *ClearPage:GoTo *Page5"}},
        {u"***選択肢：1->?***", {u"If GoPage=1 :GoSub *ClearPage:GoTo *Page?"}},
        {u"***選択肢：3=>9***", {u"If GoPage=3 :GoSub *ClearPage:GoTo *Page9"}},   // 9-10 not examined
        {u"***選択肢：", {u"If GoPage= :GoSub *ClearPage:GoTo *Page"}},
        {u"***選択肢：4", {u"If GoPage=4 :GoSub *ClearPage:GoTo *Page"}},
    });
}

TEST(Translators, RunToTheEndArguments)
{
    // The argument starts after the colon's position and loses the last three characters of the
    // line, which are normally the stars: A=1abc becomes A=1. Nothing between the two gives an
    // empty argument, not an error. The OFF form differs, as it takes one character after the
    // word, so OFF12 switches slot 1 and the line can end early.
    expectStatements({
        {u"***計算：A=A+1***", {u"A=A+1"}},
        {u"***計算：***", {u""}},
        {u"***計算：D.1=D.1+\"x\"***", {u"D.1=D.1+\"x\""}},
        {u"***タイトル：First day***", {u"title \"First day\""}},
        {u"***タイトル：***", {u"title \"\""}},
        {u"***タイトル:Game***", {u"title \"Game\""}},
        {u"***タイトル：a\"b***", {u"title \"a\"b\""}},    // quotes in arguments are copied
        {u"***文章表示速度：20***", {u"Text 20"}},
        {u"***文章表示速度：***", {u"Text "}},
        {u"***効果音：door.wav***", {u"SndLoad \"door.wav\",1:Snd 1"}},
        {u"***効果音：***", {u"SndLoad \"\",1:Snd 1"}},
        {u"***BGM：town.mid***", {u"SndOff:AWait:SndLoad \"town.mid\",2,1:Snd 2"}},
        {u"***セーブ：save1***", {u"DataFileName=\"save1\":GoSub *DataSave"}},
        {u"***ロード：save1***", {u"DataFileName=\"save1\":GoSub *DataLoad"}},
        {u"***セーブ：***", {u"DataFileName=\"\":GoSub *DataSave"}},
        {u"***クイックセーブON3：quick3***", {u"QuickSave3=1:QuickSaveFile3=\"quick3\""}},
        {u"***クイックセーブON3：***", {u"QuickSave3=1:QuickSaveFile3=\"\""}},
        {u"***クイックセーブOFF3***", {u"QuickSave3=0:QuickSaveFile3=\"\""}},
        {u"***クイックセーブOFF12***", {u"QuickSave1=0:QuickSaveFile1=\"\""}},
        {u"***クイックセーブOFF", {u"QuickSave=0:QuickSaveFile=\"\""}},
        // The last three characters are dropped unseen, whatever they are.
        {u"***計算：A=1abc", {u"A=1"}},
    });
}

TEST(Translators, LinesTooShortToCut)
{
    // One character shorter than the shortest line each can cut.
    for (const std::u16string_view line : {
             // The least that can be cut is the head plus three characters. For 計算 that is 6+3=9,
             // so eight characters fail here, while nine give the empty argument seen in the test
             // above.
             u"***計算：A" /* 7 < 9 */, u"***計算：**", u"***効果音：**" /* 9 < 10 */, u"***BGM：**",
             u"***セーブ：**", u"***ロード：**", u"***タイトル：**" /* 10 < 11 */, u"***条件開始：**",
             u"***文章表示速度：**" /* 12 < 13 */, u"***クイックセーブON1：**" /* 16 < 17 */}) {
        LinePrefix prefix;
        // A condition is set beforehand so that a change would show. The list includes a too short
        // 条件開始 line, which must not replace the condition already in force.
        prefix.setCondition(u"(A=1)");
        RecordingSink sink;
        EXPECT_EQ(translateCommandLine(line, prefix, sink), TranslateResult::TooShort) << testing::utf8(line);
        EXPECT_TRUE(sink.lines.empty());
        EXPECT_EQ(prefix.text(), u"        If (A=1) :") << "a failed line leaves the prefix";
    }
}

TEST(Translators, ColourCommands)
{
    // Follows the Color statement of a background command. The fill uses the current colour, so
    // the text colour has to be set again afterwards, or the next text would be drawn in the
    // colour of the background.
    const std::u16string restore = u":BOXF 0,0,640,480:Color LastTextColorR,LastTextColorG,LastTextColorB";
    // A preset is recognised by its first character alone, so 赤いろ is still red and the closing
    // stars may be missing. The custom form needs all of 自作色. Its values are copied unchecked,
    // even 300 or abc, and end at a full-width semicolon, the last one at a half-width bracket.
    // With commas no end is found and all three stay empty; with full-width brackets only the
    // third does.
    expectStatements({
        {u"***文字色：赤***", {u"Color 255,0,0", u"LastTextColorR=255:LastTextColorG=0:LastTextColorB=0"}},
        {u"***文字色：赤いろ***", {u"Color 255,0,0", u"LastTextColorR=255:LastTextColorG=0:LastTextColorB=0"}},
        {u"***文字色：水", {u"Color 0,255,255", u"LastTextColorR=0:LastTextColorG=255:LastTextColorB=255"}},
        {u"***背景色：灰***",
         {u"Color 123,123,123" + restore,
          u"LastDrawMode=1:LastDrawMaterialR=123:LastDrawMaterialG=123:LastDrawMaterialB=123"}},
        {u"***文字色：自作色(10；200；35)***",
         {u"Color 10,200,35", u"LastTextColorR=10:LastTextColorG=200:LastTextColorB=35"}},
        {u"***背景色：自作色(1；2；3)***",
         {u"Color 1,2,3" + restore, u"LastDrawMode=1:LastDrawMaterialR=1:LastDrawMaterialG=2:LastDrawMaterialB=3"}},
        {u"***文字色：自作色(300；-5；abc)***",
         {u"Color 300,-5,abc", u"LastTextColorR=300:LastTextColorG=-5:LastTextColorB=abc"}},
        {u"***文字色：自作色(10,20,30)***", {u"Color ,,", u"LastTextColorR=:LastTextColorG=:LastTextColorB="}},
        {u"***文字色：自作色（10；20；30）***",
         {u"Color 10,20,", u"LastTextColorR=10:LastTextColorG=20:LastTextColorB="}},
        {u"***文字色：自作色(；20；30)***", {u"Color ,20,30", u"LastTextColorR=:LastTextColorG=20:LastTextColorB=30"}},
        {u"***文字色：自作色(10；20***", {u"Color 10,,", u"LastTextColorR=10:LastTextColorG=:LastTextColorB="}},
        {u"***文字色：自作色", {u"Color ,,", u"LastTextColorR=:LastTextColorG=:LastTextColorB="}},
        // Neither a preset nor the custom word: the line vanishes.
        {u"***背景色：ピンク***", {}},
        {u"***文字色：自作***", {}},
        {u"***文字色：", {}},
        {u"***文字色", {}},
    });
}

TEST(Translators, BackgroundImage)
{
    // The two lines for a picture without an effect. It is loaded into window 3, and its upper
    // left w by h pixels are stretched to 640 by 480 in the main window. The second line stores
    // the file and size in the LastDraw and LastMaterial variables.
    auto plain = [](std::u16string file, std::u16string w, std::u16string h) {
        return std::vector<std::u16string>{
            u"Pos 0,0:GSel 3:PicLoad \"" + file + u"\",0,640,480:GSel MainWindow:GZoom 640,480,3,0,0," + w + u"," +
                h + u":Pos 10,10",
            u"LastDrawMode=2:LastDrawMaterial=\"" + file + u"\":LastMaterialSizeX=" + w + u":LastMaterialSizeY=" + h};
    };
    // With an effect the stretched picture goes to window 4 instead of the main window, and the
    // routine chosen by number brings it to the screen. That makes three lines, with the Gosub
    // between drawing and remembering.
    auto effect = [](std::u16string file, std::u16string w, std::u16string h, std::u16string black,
                     std::u16string number) {
        return std::vector<std::u16string>{
            u"Pos 0,0:GSel 3:PicLoad \"" + file + u"\",0,640,480:GSel 4:GZoom 640,480,3,0,0," + w + u"," + h,
            u"BlackScreen=" + black + u":Gosub *Effect_ShowPic" + number,
            u"LastDrawMode=2:LastDrawMaterial=\"" + file + u"\":LastMaterialSizeX=" + w + u":LastMaterialSizeY=" + h};
    };
    // The file name runs to the first semicolon, so an X or a star inside it does no harm. The
    // width then runs to a capital X, and the height to a semicolon or star. A missing end empties
    // that field and those after it: 640x480 with a small x loses both sizes, and without any
    // semicolon the name is lost too. A semicolon after the height selects the effect form. There
    // the digit is taken by position, and a star right after it gives BlackScreen 0, while B,
    // another letter or the end of the line gives 1.
    expectStatements({
        {u"***背景画像：bg1.bmp；640X480***", plain(u"bg1.bmp", u"640", u"480")},
        {u"***背景画像：bg1.bmp；320X240；効果2B***", effect(u"bg1.bmp", u"320", u"240", u"1", u"2")},
        {u"***背景画像：bg1.bmp；320X240；効果3***", effect(u"bg1.bmp", u"320", u"240", u"0", u"3")},
        {u"***背景画像：X*1.bmp；64X48***", plain(u"X*1.bmp", u"64", u"48")},
        {u"***背景画像：a.bmp；640x480***", plain(u"a.bmp", u"", u"")},
        {u"***背景画像：a.bmp***", plain(u"", u"", u"")},
        {u"***背景画像：", plain(u"", u"", u"")},
        {u"***背景画像：a b.bmp；1X2", plain(u"a b.bmp", u"1", u"")},   // no end for the height: plain
        {u"***背景画像：a.bmp；1X2；効果4", effect(u"a.bmp", u"1", u"2", u"1", u"4")},   // flag past the end: 1
        {u"***背景画像：a.bmp；1X2；効果", effect(u"a.bmp", u"1", u"2", u"1", u"")},
        {u"***背景画像：a.bmp；1X2；", effect(u"a.bmp", u"1", u"2", u"1", u"")},
        {u"***背景画像：a.bmp；1X2；ab1x***", effect(u"a.bmp", u"1", u"2", u"1", u"1")},   // "効果" not examined
    });
}

TEST(Translators, Character)
{
    // Drawing a character moves the text position, so CsrX and CsrY are saved first and restored
    // at the end; otherwise the next text would start at the picture. The picture is loaded into
    // window 3, and a w by h part is copied unscaled to x,y.
    auto statement = [](std::u16string file, std::u16string x, std::u16string y, std::u16string w,
                        std::u16string h) {
        return std::vector<std::u16string>{u"LastCsrX=CsrX:LastCsrY=CsrY:GMode 2:Pos " + x + u"," + y +
                                           u":GSel 3:PicLoad \"" + file +
                                           u"\",0,640,480:GSel MainWindow:GCopy 3,0,0," + w + u"," + h +
                                           u":Pos LastCsrX,LastCsrY"};
    };
    // Each field ends at the next separator of its own kind, a semicolon or a capital X. In
    // 10x20；30X40 the first capital X comes late, so x becomes 10x20；30 and the rest is empty. In
    // 100X50*** no semicolon ends the y, so it and both sizes are empty. The X in Xmas.bmp comes
    // before the first semicolon and belongs to the name.
    expectStatements({
        {u"***キャラクター：chara.bmp；100X50；120X200***", statement(u"chara.bmp", u"100", u"50", u"120", u"200")},
        {u"***キャラクター：chara.bmp；100X50***", statement(u"chara.bmp", u"100", u"", u"", u"")},
        {u"***キャラクター：Xmas.bmp；0X0；64X64***", statement(u"Xmas.bmp", u"0", u"0", u"64", u"64")},
        {u"***キャラクター：a.bmp；10x20；30X40***", statement(u"a.bmp", u"10x20；30", u"", u"", u"")},
        {u"***キャラクター：a.bmp；1X2；3X4", statement(u"a.bmp", u"1", u"2", u"3", u"")},
        {u"***キャラクター", statement(u"", u"", u"", u"", u"")},
    });
}

TEST(Translators, Font)
{
    // The style runs to the closing star and is turned into a number only when the whole word
    // matches: ノーマル 0, 太字 1, 斜体 2, 斜体太字 3. Anything else is copied, so 5 stays 5 and 太字 with a
    // blank after it stays text. Without a star the style is empty, and without a semicolon so are
    // the name and size.
    expectStatements({
        {u"***フォント：ＭＳ Ｐゴシック；16；ノーマル***", {u"Font \"ＭＳ Ｐゴシック\",16,0"}},
        {u"***フォント：ＭＳ Ｐゴシック；24；斜体太字***", {u"Font \"ＭＳ Ｐゴシック\",24,3"}},
        {u"***フォント：ＭＳ 明朝；10；太字***", {u"Font \"ＭＳ 明朝\",10,1"}},
        {u"***フォント：ＭＳ 明朝；10；斜体***", {u"Font \"ＭＳ 明朝\",10,2"}},
        {u"***フォント：ＭＳ Ｐゴシック；12；5***", {u"Font \"ＭＳ Ｐゴシック\",12,5"}},
        {u"***フォント：ＭＳ Ｐゴシック***", {u"Font \"\",,"}},
        {u"***フォント：a；12；太字 ***", {u"Font \"a\",12,太字 "}},
        {u"***フォント：a；12；太字", {u"Font \"a\",12,"}},
        {u"***フォント", {u"Font \"\",,"}},
    });
}

} // namespace
} // namespace velmora
