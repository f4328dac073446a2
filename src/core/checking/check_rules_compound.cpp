// Rules on the arguments of the compound commands: background image,
// character, colours and font.
#include "core/checking/check_rules.h"
#include "core/grammar/command_markup.h"
#include "core/grammar/command_line.h"
#include "core/grammar/color_preset.h"
#include "core/grammar/font_style_word.h"

namespace velmora::rules {

namespace {

using Span = FieldSpan;

int lineNumber(std::size_t index) { return static_cast<int>(index) + 1; }

// A report needs something to mark. A span of length 0, such as that of an empty argument, is
// widened to the whole line.
Span visible(Span span, std::u16string_view line) { return span.length > 0 ? span : Span{0, line.size()}; }

// The lengths are unsigned, so a plain to - from would wrap round to a huge number when to lies
// before from. Here between(12, 9) gives offset 12 and length 0, which visible can then widen to
// the whole line.
Span between(std::size_t from, std::size_t to) { return {from, to > from ? to - from : 0}; }

// The length is limited before the digits are added up, so value stays at 999 or less and cannot
// overflow. The limit also turns down padded numbers: "0128" fails on its four characters,
// although 128 is in range.
bool isColorValue(std::u16string_view text)
{
    if (!isDecimalDigits(text) || text.size() > 3)
        return false;
    int value = 0;
    for (char16_t c : text)
        value = value * 10 + (c - u'0');
    return value <= 255;
}

// "自作色(" r "；" g "；" b ")" with r, g, b from 0 to 255.
bool isWellFormedCustomColor(std::u16string_view line, CommandKind kind)
{
    const auto command = cutCommandLine(line, kind);
    // open is the index right after the custom colour word, where the bracket has to stand. The
    // size test comes before line[open] is read, so a line that ends with the word is turned down
    // without reading past its end.
    const auto open = argumentOffset(kind) + markup::CustomColorWord.size();
    if (!command.customColor || line.size() <= open || line[open] != u'(')
        return false;
    for (const auto field : {Field::Red, Field::Green, Field::Blue})
        if (!command.span(field).found || !isColorValue(command[field]))
            return false;
    return true;
}

} // namespace

// Checks the character behind the effect mark of a background image. A line without an effect
// passes, since the effect is optional.
void effectDigit(const PageLines& page, std::size_t index, Reporter& report)
{
    if (page.kinds[index] != CommandKind::BackgroundImage)
        return;
    const auto line = page.lines[index];
    const auto f = cutCommandLine(line, CommandKind::BackgroundImage);
    if (!f.effect)
        return;
    // effectAt is the index of the "；" and the mark "；効果" is three characters long, so with
    // effectAt at 20 the digit is expected at 23.
    const auto digit = f.effectAt + 3;
    if (digit < line.size() && line[digit] >= u'1' && line[digit] <= u'4')
        return;
    // When the line ends right after the mark there is no digit to include, so the end is held at
    // the line's size and the span covers the mark alone.
    const auto shown = between(f.effectAt, std::min(digit + 1, line.size()));
    report.add(page.page, lineNumber(index), shown.offset, shown.length,
               u"効果の番号が1～4になっていません。「；効果1」から「；効果4」の形で書いてください"
               u"（黒い画面から始めるなら「；効果2B」のように「B」を付けます）。");
}

// Both kinds of picture command share one approach: if a number cannot be read, everything written
// after the file name is marked, because the fault may be in a separator and not in one field.
void pictureNumbers(const PageLines& page, std::size_t index, Reporter& report)
{
    const auto kind = page.kinds[index];
    const auto line = page.lines[index];
    if (kind == CommandKind::BackgroundImage) {
        const auto f = cutCommandLine(line, kind);
        if (isDecimalDigits(f[Field::Width]) && isDecimalDigits(f[Field::Height]))
            return;
        // The + 1 steps over the separator behind the file name: a name that ends at 14 gives a
        // start of 15. If the name runs to the end of the line, start lies one past it, hence the
        // std::min below.
        const auto start = f.span(Field::File).end() + 1;
        // An effect has a rule of its own, so the marked part stops where the effect begins.
        const auto end = f.effect ? f.effectAt : writtenArgument(line, start).end();
        const auto shown = visible(between(std::min(start, line.size()), end), line);
        report.add(page.page, lineNumber(index), shown.offset, shown.length,
                   u"画像の大きさが読み取れません。ファイル名の後を「；幅X高さ」として、"
                   u"半角数字と半角大文字の「X」で書いてください（例「***背景画像：bg.bmp；640X480***」）。");
    } else if (kind == CommandKind::Character) {
        const auto f = cutCommandLine(line, kind);
        for (const auto field : {Field::X, Field::Y, Field::Width, Field::Height}) {
            if (isDecimalDigits(f[field]))
                continue;
            const auto start = f.span(Field::File).end() + 1;
            const auto shown = visible(between(std::min(start, line.size()), writtenArgument(line, start).end()), line);
            report.add(page.page, lineNumber(index), shown.offset, shown.length,
                       u"キャラクターの位置と大きさが読み取れません。「；横X縦；幅X高さ」として、"
                       u"半角数字と半角大文字の「X」で書いてください（例「***キャラクター：a.bmp；100X50；120X200***」）。");
            // The span already covers all four numbers, so the first unreadable one ends the loop
            // and the line gets a single report.
            return;
        }
    }
}

void color(const PageLines& page, std::size_t index, Reporter& report)
{
    const auto kind = page.kinds[index];
    if (kind != CommandKind::TextColor && kind != CommandKind::BackColor)
        return;
    const auto line = page.lines[index];
    // Only the argument's first character names a preset; the rest is not read.
    const auto start = argumentOffset(kind);
    // The size test guards line[start] when the argument is empty. A preset character is accepted
    // whatever follows it.
    if (line.size() > start && findColorPreset(line[start]))
        return;
    const auto shown = visible(writtenArgument(line, start), line);
    // substr throws when its start lies beyond the end of the text, so start is held to the line's
    // size first.
    if (line.substr(std::min(start, line.size())).starts_with(markup::CustomColorWord)) {
        if (isWellFormedCustomColor(line, kind))
            return;
        report.add(page.page, lineNumber(index), shown.offset, shown.length,
                   u"自作色が読み取れません。「自作色(255；128；0)」のように、0～255の半角数字を"
                   u"全角の「；」で区切り、半角の「(」と「)」で囲んでください。");
        return;
    }
    // Neither a preset nor the custom word. The marked span may have been widened to the whole
    // line, so the quoted text is taken from the argument again.
    report.add(page.page, lineNumber(index), shown.offset, shown.length,
               join({u"色「", quoted(spanText(line, writtenArgument(line, start))),
                     u"」は使えないため、この行は何も出力されません。赤・緑・青・黒・白・灰・紫・黄・水のどれか1文字か、"
                     u"「自作色(255；128；0)」の形にしてください。"}));
}

void fontStyle(const PageLines& page, std::size_t index, Reporter& report)
{
    if (page.kinds[index] != CommandKind::Font)
        return;
    const auto line = page.lines[index];
    const auto f = cutCommandLine(line, CommandKind::Font);
    // Without a size the fields could not be told apart, so the whole argument is blamed and the
    // style is not judged as well.
    if (!f.span(Field::Size).found) {
        const auto shown = visible(writtenArgument(line, argumentOffset(CommandKind::Font)), line);
        report.add(page.page, lineNumber(index), shown.offset, shown.length,
                   u"フォントの指定が読み取れません。「***フォント：ＭＳ ゴシック；16；ノーマル***」のように、"
                   u"名前・大きさ・書体を全角の「；」で区切ってください。");
        return;
    }
    const auto style = f[Field::Style];
    if (findFontStyleWord(style))
        return;
    // An empty style has nothing to mark, so the whole line is shown instead.
    const auto shown = visible(f.span(Field::Style), line);
    report.add(page.page, lineNumber(index), shown.offset, shown.length,
               join({u"書体「", quoted(style), u"」は「ノーマル」「太字」「斜体」「斜体太字」のどれでもなく、"
                     u"そのままスクリプトに書かれます。このどれかにしてください。"}));
}

} // namespace velmora::rules
