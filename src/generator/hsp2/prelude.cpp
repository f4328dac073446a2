/*
 * Builds the start-up text of an HSP 2.x script wholly at compile time. Templates holds the lines
 * with names in braces, expand() swaps each of these for its vocabulary spelling and packs the
 * result into one flat buffer, and Lines cuts that buffer back into one view per line.
 * runtimePreludeLines() hands out the finished table, so nothing is assembled or allocated while
 * the program runs. A change to a vocabulary name therefore reaches the prelude at the next build,
 * together with the page statements that use the same constant.
 */
#include "generator/hsp2/prelude.h"

#include "core/grammar/script_vocabulary.h"

namespace velmora::hsp2 {

namespace {

namespace v = vocabulary;

// One entry per line, without its CR LF. Tabs are written as \t so that the
// indentation stays visible; the trailing blanks (Choice's GetKey lines, the
// DataLoad assignment, the two bare AWait lines) and the three-space indents
// are part of the text and must stay. A name in braces is one the page
// statements and the player share; it is spelled by the vocabulary.
constexpr std::array<std::u16string_view, RuntimePreludeLineCount> Templates = {
    u";初期設定",
    u"\tTitle \"起動モード選択\"",
    u"\tScreen 0,215,50,1,dispx-215/2,dispy-50/2",
    u"\tBuffer 3,640,480,0",
    u"\tBuffer 4,640,480,0",
    u"\tGSel 0",
    u"\tGMode 2",
    u"\tLastDrawMode=1:LastDrawMaterialR=255:LastDrawMaterialG=255:LastDrawMaterialB=255",
    u"\tLastTextColorR=0:LastTextColorG=0:LastTextColorB=0",
    u"\tDataNumber=100",
    u"\tDim {DataVariable},DataNumber",
    u"\tAlloc Note,100000",
    u"",
    u"\tObjsize 100,32",
    u"\tPos 8,10",
    u"\tButton \"全画面\",*{FullScreenLabel}",
    u"\tPos 108,10",
    u"\tButton \"ウインドウ\",*{WindowLabel}",
    u"\tGSel 0,1:Stop",
    u"",
    u"\t*{WindowLabel}",
    u"\tTitle \"\":Screen 0,640,480,0,dispx-640/2,dispy-480/2",
    u"\tMainWindow=0",
    u"\tPos 10,10",
    u"\tGoTo *{PageLabel}1",
    u"\t*{FullScreenLabel}",
    u"\tChgDisp 3",
    u"\tBgScr 2,640,480,0",
    u"\tMainWindow=2",
    u"\tPos 10,10",
    u"\tGoTO *{PageLabel}1",
    u"",
    u";諸関数----------------------------------------------------------------------------------------------",
    u"*{ClearPageLabel}",
    u"\tIf LastDrawMode=1 : Color LastDrawMaterialR,LastDrawMaterialG,LastDrawMaterialB:BoxF 0,0,640,480:Color LastTextColorR,LastTextColorG,LastTextColorB",
    u"\tIf LastDrawMode=2 : Pos 0,0:GSel 3:PicLoad LastDrawMaterial,0,640,480:GSel MainWindow:GZoom 640,480,3,0,0,LastMaterialSizeX,LastMaterialSizeY",
    u"\tPos 10,10",
    u"\tReturn",
    u"*{PressKeyLabel}",
    u"\tAWait",
    u"\tGetKey ESC,27",
    u"\tGetKey Key0,32",
    u"\tIf ESC=1 :Gosub *{ExitGameLabel}",
    u"\tIf Key0=1 :GoTo *{PressKeyLabel}",
    u"\t*{PressKeyLoopLabel}",
    u"\tAWait",
    u"\tGetKey ESC,27",
    u"\tGetKey Key0,32",
    u"\tGetKey F1,112",
    u"\tGetKey F2,113",
    u"\tGetKey F3,114",
    u"\tGetKey F4,115",
    u"\tGetKey F5,116",
    u"\tGetKey F6,117",
    u"\tGetKey F7,118",
    u"\tGetKey F8,119",
    u"\tGetKey F9,120",
    u"\tIf (F1=1)and({QuickSaveVariable}1=1):{DataFileNameVariable}={QuickSaveFileVariable}1:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F2=1)and({QuickSaveVariable}2=1):{DataFileNameVariable}={QuickSaveFileVariable}2:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F3=1)and({QuickSaveVariable}3=1):{DataFileNameVariable}={QuickSaveFileVariable}3:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F4=1)and({QuickSaveVariable}4=1):{DataFileNameVariable}={QuickSaveFileVariable}4:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F5=1)and({QuickSaveVariable}5=1):{DataFileNameVariable}={QuickSaveFileVariable}5:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F6=1)and({QuickSaveVariable}6=1):{DataFileNameVariable}={QuickSaveFileVariable}6:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F7=1)and({QuickSaveVariable}7=1):{DataFileNameVariable}={QuickSaveFileVariable}7:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F8=1)and({QuickSaveVariable}8=1):{DataFileNameVariable}={QuickSaveFileVariable}8:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F9=1)and({QuickSaveVariable}9=1):{DataFileNameVariable}={QuickSaveFileVariable}9:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf ESC=1 :Gosub *{ExitGameLabel}",
    u"\tIf Key0=1 :Return",
    u"\tGoTo *{PressKeyLoopLabel}",
    u"*{ChoiceLabel}",
    u"\tAWait",
    u"\tGoPage=0",
    u"\tGetKey ESC,27",
    u"\tGetKey Key1,49 ",
    u"\tGetKey Key2,50 ",
    u"\tGetKey Key3,51",
    u"\tGetKey Key4,52 ",
    u"\tGetKey Key5,53 ",
    u"\tGetKey Key6,54 ",
    u"\tGetKey Key7,55 ",
    u"\tGetKey Key8,56 ",
    u"\tGetKey Key9,57 ",
    u"\tGetKey F1,112",
    u"\tGetKey F2,113",
    u"\tGetKey F3,114",
    u"\tGetKey F4,115",
    u"\tGetKey F5,116",
    u"\tGetKey F6,117",
    u"\tGetKey F7,118",
    u"\tGetKey F8,119",
    u"\tGetKey F9,120",
    u"\tIf ESC=1 :Gosub *{ExitGameLabel}",
    u"\tIf (F1=1)and({QuickSaveVariable}1=1):{DataFileNameVariable}={QuickSaveFileVariable}1:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F2=1)and({QuickSaveVariable}2=1):{DataFileNameVariable}={QuickSaveFileVariable}2:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F3=1)and({QuickSaveVariable}3=1):{DataFileNameVariable}={QuickSaveFileVariable}3:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F4=1)and({QuickSaveVariable}4=1):{DataFileNameVariable}={QuickSaveFileVariable}4:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F5=1)and({QuickSaveVariable}5=1):{DataFileNameVariable}={QuickSaveFileVariable}5:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F6=1)and({QuickSaveVariable}6=1):{DataFileNameVariable}={QuickSaveFileVariable}6:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F7=1)and({QuickSaveVariable}7=1):{DataFileNameVariable}={QuickSaveFileVariable}7:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F8=1)and({QuickSaveVariable}8=1):{DataFileNameVariable}={QuickSaveFileVariable}8:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf (F9=1)and({QuickSaveVariable}9=1):{DataFileNameVariable}={QuickSaveFileVariable}9:{QuickSaveVariable}=1:GoSub *{DataSaveLabel}",
    u"\tIf Key1=1 :{ChoiceTakenVariable}=1",
    u"\tIf Key2=1 :{ChoiceTakenVariable}=2",
    u"\tIf Key3=1 :{ChoiceTakenVariable}=3",
    u"\tIf Key4=1 :{ChoiceTakenVariable}=4",
    u"\tIf Key5=1 :{ChoiceTakenVariable}=5",
    u"\tIf Key6=1 :{ChoiceTakenVariable}=6",
    u"\tIf Key7=1 :{ChoiceTakenVariable}=7",
    u"\tIf Key8=1 :{ChoiceTakenVariable}=8",
    u"\tIf Key9=1 :{ChoiceTakenVariable}=9",
    u"\tIf {ChoiceTakenVariable}>{ChoiceCountVariable} :GoTo *{ChoiceLabel}",
    u"\tIf {ChoiceTakenVariable}>0 :Return",
    u"\tGoTo *{ChoiceLabel}",
    u"*{ExitGameLabel}",
    u"\tDialog \"終了しますか?\",2,\"終了の確認\"",
    u"\tIf Stat=6:End:Else:Return",
    u"*{DataSaveLabel}",
    u"\tNoteSel Note",
    u"\tRepeat DataNumber,0",
    u"\t   Tmp={DataVariable}.cnt",
    u"\t   Str Tmp",
    u"\t   NoteAdd Tmp",
    u"\tLoop",
    u"\tStrLen SLength,Note",
    u"\tNote2=\"\"",
    u"\tAlloc Note2,SLength",
    u"\tStrMid Note2,Note,0,SLength",
    u"\tBSave {DataFileNameVariable},Note2",
    u"\tNote=\"\"",
    u"\tIf {QuickSaveVariable}=1:Dialog \"セーブしました。\",0,\"セーブ\":{QuickSaveVariable}=0",
    u"\tReturn",
    u"*{DataLoadLabel}",
    u"\tExist {DataFileNameVariable}",
    u"\tIf StrSize=-1 :Return",
    u"\tBLoad {DataFileNameVariable} ,Note",
    u"\tNoteSel Note",
    u"\tRepeat DataNumber,0",
    u"\t   NoteGet Tmp,Cnt+1",
    u"\t   Int Tmp",
    u"\t   {DataVariable}.Cnt = Tmp ",
    u"\tLoop",
    u"\tNote=\"\"",
    u"\tReturn",
    u"*{EffectLabel}1",
    u"\tGSel MainWindow",
    u"\tcolor 0,0,0",
    u"\tIf {BlackScreenVariable}=1:BoxF 0,0,640,480",
    u"\tRepeat 320,0",
    u"\t\ta=Cnt*2",
    u"\t\tPos a,0:GCopy 4,a,0,1,480",
    u"\t\tPos 640-a-1,0:GCopy 4,640-a-1,0,1,480",
    u"\t\tAWait 5",
    u"\tLoop",
    u"\tPos 10,10",
    u"\tColor LastTextColorR,LastTextColorG, LastTextColorB",
    u"\tReturn",
    u"*{EffectLabel}2",
    u"\tGSel MainWindow",
    u"\tcolor 0,0,0",
    u"\tIf {BlackScreenVariable}=0:GoTo *NoBlackStart2",
    u"\tb=0",
    u"\tRepeat 16,0",
    u"\t\trepeat 40,0",
    u"\t\ta=Cnt*16+b",
    u"\t\tPos a,0:line a,480",
    u"\t\tAWait ",
    u"\t\tLoop",
    u"\tb++",
    u"\tLoop",
    u"\t*NoBlackStart2",
    u"\tb=0",
    u"\tRepeat 16,0",
    u"\t\trepeat 40,0",
    u"\t\ta=Cnt*16+b",
    u"\t\tPos a,0:GCopy 4,a,0,1,480",
    u"\t\tAWait ",
    u"\t\tLoop",
    u"\tb++",
    u"\tLoop",
    u"\tPos 10,10",
    u"\tColor LastTextColorR,LastTextColorG,LastTextColorB",
    u"\tReturn",
    u"*{EffectLabel}3",
    u"\tGSel MainWindow",
    u"\tcolor 0,0,0",
    u"\tIf {BlackScreenVariable}=0:GoTo *NoBlackStart3",
    u"\tb=0",
    u"\tRepeat 16,0",
    u"\t\trepeat 30",
    u"\t\ta=Cnt*16+b",
    u"\t\tPos 0,a:line 640,a",
    u"\t\tLoop",
    u"\tb++",
    u"\tAWait 10",
    u"\tLoop",
    u"\t*NoBlackStart3",
    u"\tb=0",
    u"\tRepeat 16,0",
    u"\t\trepeat 30",
    u"\t\ta=Cnt*16+b",
    u"\t\tPos 0,a:GCopy 4,0,a,640,1",
    u"\t\tLoop",
    u"\tb++",
    u"\tAWait 10",
    u"\tLoop",
    u"\tPos 10,10",
    u"\tColor LastTextColorR,LastTextColorG,LastTextColorB",
    u"\tReturn",
    u"*{EffectLabel}4",
    u"\tGSel MainWindow",
    u"\tColor 0,0,0",
    u"\tIf {BlackScreenVariable}=0:GoTo *NoBlackStart4",
    u"\tc=0",
    u"\tRepeat 60",
    u"\t\tRepeat 32",
    u"\t\ta=Cnt*20:b=c-Cnt:If b>20 : b=-1",
    u"\t\tIf b>0:Pos a,0:BoxF a,0,a+b,480",
    u"\t\tLoop",
    u"\tAWait 8",
    u"\tc++",
    u"\tLoop",
    u"\t*NoBlackStart4",
    u"\tc=0",
    u"\tRepeat 60",
    u"\t\tRepeat 32",
    u"\t\ta=Cnt*20:b=c-Cnt:If b>20 : b=-1",
    u"\t\tIf b>0:Pos a,0:GCopy 4,a,0,b,480",
    u"\t\tLoop",
    u"\tAWait 8",
    u"\tc++",
    u"\tLoop",
    u"\tPos 10,10",
    u"\tColor LastTextColorR,LastTextColorG,LastTextColorB",
    u"\tReturn",
    u"",
    u";ページ情報------------------------------------------------------------------------------------------",
};

// Ties a name as the templates write it in braces to the spelling that goes into the script. The
// key is UTF-16 because it is compared with a piece of a template line; the name is narrow text
// and is widened as it is copied.
struct Placeholder {
    std::u16string_view key;
    std::string_view name;
};

// Every name used in braces in Templates needs an entry here, and the key must match it exactly,
// case included. The order does not matter, but a key must stand here once: the search in expand()
// does not stop at a match, so a second entry would write its name straight after the first. The
// names must be ASCII, because each char becomes one UTF-16 unit.
constexpr Placeholder Names[] = {
    {u"PageLabel", v::PageLabel},
    {u"ClearPageLabel", v::ClearPageLabel},
    {u"PressKeyLabel", v::PressKeyLabel},
    {u"PressKeyLoopLabel", v::PressKeyLoopLabel},
    {u"ChoiceLabel", v::ChoiceLabel},
    {u"ExitGameLabel", v::ExitGameLabel},
    {u"DataSaveLabel", v::DataSaveLabel},
    {u"DataLoadLabel", v::DataLoadLabel},
    {u"EffectLabel", v::EffectLabel},
    {u"WindowLabel", v::WindowLabel},
    {u"FullScreenLabel", v::FullScreenLabel},
    {u"ChoiceCountVariable", v::ChoiceCountVariable},
    {u"ChoiceTakenVariable", v::ChoiceTakenVariable},
    {u"DataVariable", v::DataVariable},
    {u"DataFileNameVariable", v::DataFileNameVariable},
    {u"QuickSaveVariable", v::QuickSaveVariable},
    {u"QuickSaveFileVariable", v::QuickSaveFileVariable},
    {u"BlackScreenVariable", v::BlackScreenVariable},
};

// The prelude with every name in braces replaced, all lines in one buffer.
struct Expanded {
    // Counted in UTF-16 units, with no line ends stored. The byte count in the header leaves ample
    // room: 5811 less 236 times 2 for the CR LF pairs is 5339 bytes, and the text has no more
    // units than that.
    std::array<char16_t, 8192> text{};
    // Offset in text at which each line begins; a line ends where the next one begins, so an empty
    // line has two equal offsets. The first line has 5 characters and the second 16, which gives
    // 0, 5, 21 as the first three entries. The extra entry marks the end of the last line.
    std::array<std::size_t, RuntimePreludeLineCount + 1> starts{};
};

// Being consteval, this can run during compilation and nowhere else. A throw reached here is not a
// constant expression, so both throws below act as build errors and cannot surface in the running
// program.
consteval Expanded expand()
{
    Expanded e;
    // Units written so far over all lines; it is not reset between lines, which is what makes it
    // usable as the offset of the next line.
    std::size_t size = 0;
    // All text enters the buffer through here, both the literal characters and those of the
    // inserted names, so the one bounds check covers every write.
    const auto put = [&](char16_t c) {
        if (size == e.text.size())
            throw "the prelude outgrew its buffer";
        e.text[size++] = c;
    };
    // Goes by the declared line count, not by the number of strings typed above. The array type
    // rejects surplus strings, but with too few the remaining entries would be empty views and
    // come out as blank lines, so RuntimePreludeLineCount must be changed along with Templates.
    for (std::size_t n = 0; n < Templates.size(); ++n) {
        e.starts[n] = size;
        const auto line = Templates[n];
        for (std::size_t i = 0; i < line.size(); ++i) {
            // An opening brace is taken as the start of a name wherever it stands, so a template
            // has no way to write a literal one. A closing brace outside a name is copied like any
            // other character.
            if (line[i] != u'{') {
                put(line[i]);
                continue;
            }
            // The key is what lies between the braces, and both must be on the same line. In the
            // template that ends in "GoTo *{PageLabel}1" the opening brace is at index 7 behind
            // the tab and the closing one at 17, so the key is the 17-7-1 = 9 characters from
            // index 8. The text after the brace, here the page number 1, joins directly onto the
            // inserted name.
            const auto close = line.find(u'}', i);
            const auto key = line.substr(i + 1, close - i - 1);
            bool known = false;
            for (const auto& named : Names)
                if (named.key == key) {
                    // The inserted name goes straight to the buffer and is not searched for braces
                    // again, so a vocabulary name cannot itself refer to another one.
                    for (const char c : named.name)
                        put(static_cast<char16_t>(c));
                    known = true;
                }
            // Without this check a misspelt key would simply drop out of the script and leave a
            // broken label or variable behind; this way the misspelling stops the build.
            if (!known)
                throw "a name in braces that the vocabulary does not have";
            // Stops on the closing brace, not behind it, because the loop's own increment takes
            // the last step.
            i = close;
        }
    }
    // Gives the last line its end; without it the subtraction that computes that line's length
    // would work with 0.
    e.starts[Templates.size()] = size;
    return e;
}

// Has to be an object of static storage, since the views in Lines point into its text for as long
// as the program runs.
constexpr Expanded Prelude = expand();

// Cuts the buffer at the recorded offsets. A view's length is the difference of two neighbouring
// offsets, 21-5 = 16 for the second line, so blanks at the end of a line are kept.
constexpr std::array<std::u16string_view, RuntimePreludeLineCount> Lines = [] {
    std::array<std::u16string_view, RuntimePreludeLineCount> lines;
    for (std::size_t n = 0; n < lines.size(); ++n)
        lines[n] = std::u16string_view(Prelude.text.data() + Prelude.starts[n], Prelude.starts[n + 1] - Prelude.starts[n]);
    return lines;
}();

} // namespace

// The reference and the views behind it stay valid for the whole run. The lines lie next to each
// other in memory without a terminator, so a caller must go by each view's length and add the CR
// LF itself.
const std::array<std::u16string_view, RuntimePreludeLineCount>& runtimePreludeLines()
{
    return Lines;
}

} // namespace velmora::hsp2
