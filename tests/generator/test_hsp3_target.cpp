// What the HSP 3 target writes for the kinds whose statements differ from
// HSP 2.x's, and that it leaves the others as the HSP 2.x target writes them.
#include <gtest/gtest.h>

#include "core/text/text.h"
#include "generator/hsp2/hsp2_target.h"
#include "generator/hsp3/hsp3_target.h"
#include "generator/hsp3/prelude.h"
#include "recording_sink.h"

namespace velmora {
namespace {

// Translates one command line and hands back the lines it wrote. A wrong result is recorded
// without stopping the test. The prefix is the caller's own, so a condition line changes it for
// the calls that follow.
std::vector<std::u16string> written(const ScriptTarget& target, std::u16string_view line, LinePrefix& prefix,
                                    TranslateResult expected = TranslateResult::Written)
{
    testing::RecordingSink sink;
    EXPECT_EQ(target.translate(cutCommandLine(line), prefix, sink), expected) << toUtf8(line);
    return sink.lines;
}

TEST(Hsp3Target, TheKindsThatDifferAreWrittenInHspThree)
{
    // The 3 is the page count that jumps are checked against: moves to pages 3 and 1 become GoTo,
    // while 4 and ? become a BrokenJump with a message, since a GoTo to a label that does not
    // exist would not compile.
    const Hsp3Target target(3);
    const std::pair<std::u16string_view, std::vector<std::u16string>> cases[] = {
        {u"***効果音：door.wav***", {u"        mmload \"door.wav\",1:mmplay 1"}},
        {u"***BGM：town.mid***", {u"        mmstop:AWait:mmload \"town.mid\",2,1:mmplay 2"}},
        {u"***演奏中止***", {u"        mmstop"}},
        {u"***文章表示速度：20***", {u"        TextWait=20"}},
        {u"***計算：A=1+2*3***", {u"        A=(1+2)*3"}},
        {u"***背景画像：bg1.bmp；640X480***",
         {u"        Pos 0,0:GSel 3:PicLoad \"bg1.bmp\",0:GSel MainWindow:GZoom 640,480,3,0,0,640,480:Pos 10,10",
          u"        LastDrawMode=2:LastDrawMaterial=\"bg1.bmp\":LastMaterialSizeX=640:LastMaterialSizeY=480"}},
        {u"***背景画像：bg1.bmp；320X240；効果2B***",
         {u"        Pos 0,0:GSel 3:PicLoad \"bg1.bmp\",0:GSel 4:GZoom 640,480,3,0,0,320,240",
          u"        BlackScreen=1:Gosub *Effect_ShowPic2",
          u"        LastDrawMode=2:LastDrawMaterial=\"bg1.bmp\":LastMaterialSizeX=320:LastMaterialSizeY=240"}},
        {u"***キャラクター：chara.bmp；100X50；120X200***",
         {u"        LastCsrX=ginfo_cx:LastCsrY=ginfo_cy:GMode 2:Pos 100,50:GSel 3:PicLoad \"chara.bmp\",0:GSel "
          u"MainWindow:GCopy 3,0,0,120,200:Pos LastCsrX,LastCsrY"}},
        {u"***ページ移動：3***", {u"        GoSub *ClearPage:GoTo *Page3"}},
        {u"***選択肢：2->1***", {u"        If GoPage=2 :GoSub *ClearPage:GoTo *Page1"}},
        {u"***ページ移動：4***", {u"        GoSub *ClearPage:BrokenJump \": 行き先のページ「4」がないため、ゲームを止めます。\""}},
        {u"***選択肢：1->?***",
         {u"        If GoPage=1 :GoSub *ClearPage:BrokenJump \": 行き先のページ「?」がないため、ゲームを止めます。\""}},
    };
    for (const auto& [line, expected] : cases) {
        // A new prefix for each case keeps it at the plain eight spaces that every expected line
        // starts with.
        LinePrefix prefix;
        EXPECT_EQ(written(target, line, prefix), expected) << toUtf8(line);
    }
}

TEST(Hsp3Target, ConditionsAreRewrittenAndTheOtherKindsAreHspTwos)
{
    const Hsp3Target target(1);
    LinePrefix prefix;
    // A condition line writes nothing itself. Its rewritten condition goes into the prefix, which
    // the loop below keeps using, so each of those lines starts with the If.
    EXPECT_TRUE(written(target, u"***条件開始：(D.1=1) And (D.2=>3)***", prefix).empty());
    EXPECT_EQ(prefix.text(), u"        If (ItemOf(D,1)==1)&(ItemOf(D,2)>=3) :");
    for (const auto line : {u"***一時停止***", u"***タイトル：題***", u"***文字色：赤***", u"***選択肢X2***",
                            u"***セーブ：s***", u"***クイックセーブON1：q***", u"***フォント：ＭＳ ゴシック；16；太字***"}) {
        LinePrefix hsp2Prefix;
        // The rewritten condition is set by hand because the HSP 2.x target would not produce this
        // spelling. With equal prefixes, a difference can only come from the statements
        // themselves.
        hsp2Prefix.setCondition(u"(ItemOf(D,1)==1)&(ItemOf(D,2)>=3)");
        EXPECT_EQ(written(target, line, prefix), written(hsp2Target(), line, hsp2Prefix)) << toUtf8(line);
    }
}

TEST(Hsp3Target, AFormulaWithoutItsMeaningIsRefusedWithTheReason)
{
    const Hsp3Target target(1);
    LinePrefix prefix;
    EXPECT_TRUE(written(target, u"***計算：mes \"x\"***", prefix, TranslateResult::Refused).empty());
    // refusal() is asked directly, without translating first, and its reason has to name the word
    // at fault, so that the writer of the scenario can find it.
    EXPECT_NE(target.refusal(cutCommandLine(u"***計算：rnd=1***")).find(u"rnd"), std::u16string::npos);
    EXPECT_TRUE(written(target, u"***条件開始：A=1 :B=2***", prefix, TranslateResult::Refused).empty());
    // The refused condition must not reach the prefix, or the lines after it would run under an If
    // that was never accepted.
    EXPECT_FALSE(prefix.isConditional());
    // The formula lacks the three closing characters that are cut off, so the length decides
    // first: the result is TooShort, not Refused.
    EXPECT_TRUE(written(target, u"***計算：A", prefix, TranslateResult::TooShort).empty());
}

TEST(Hsp3Target, ThePreludeHasNoneOfHspTwosOwnForms)
{
    // The search covers the whole line and minds upper and lower case, so one of these forms fails
    // the test even in the middle of a line. They are what HSP 2.x alone understands, such as the
    // bare dispx behind a comma, or the size arguments before :GSel.
    for (const auto line : hsp3::preludeLines())
        for (const auto hsp2Only : {u",dispx", u",dispy", u"=CsrX", u"Alloc", u"Str Tmp", u"Int Tmp", u"StrLen ", u"StrMid ",
                                    u",0,640,480:GSel", u"SndLoad", u"SndOff"})
            EXPECT_EQ(line.find(hsp2Only), std::u16string_view::npos) << toUtf8(line);
}

} // namespace
} // namespace velmora
