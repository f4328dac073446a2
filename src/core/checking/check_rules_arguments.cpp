// Rules on the arguments of the simple commands: lines too short to cut,
// page numbers, choice counts, quick save slots, and characters inside the
// arguments that the script encloses in double quotes.
#include "core/checking/check_rules.h"
#include "core/grammar/command_line.h"
#include "core/grammar/numeric_arguments.h"

namespace velmora::rules {

namespace {

using Span = FieldSpan;

int lineNumber(std::size_t index) { return static_cast<int>(index) + 1; }

// Only the half-width digits from 1 to last pass; 0 and full-width digits don't.
bool isDigitFrom1(char16_t c, char16_t last) { return c >= u'1' && c <= last; }

// A complete, correct line of the given kind for the too-short message; empty for kinds that have
// no example.
std::u16string_view exampleOf(CommandKind kind)
{
    switch (kind) {
    case CommandKind::ConditionStart: return u"***条件開始：(A=1)***";
    case CommandKind::Title: return u"***タイトル：題名***";
    case CommandKind::SoundEffect: return u"***効果音：door.wav***";
    case CommandKind::TextSpeed: return u"***文章表示速度：20***";
    case CommandKind::Bgm: return u"***BGM：town.mid***";
    case CommandKind::DataSave: return u"***セーブ：save1***";
    case CommandKind::DataLoad: return u"***ロード：save1***";
    case CommandKind::QuickSaveOn: return u"***クイックセーブON1：quick1***";
    case CommandKind::Calculation: return u"***計算：A=A+1***";
    default: return u"";
    }
}

// The whole line when a span is empty, so an absent argument is still shown.
Span visible(Span span, std::u16string_view line)
{
    return span.length > 0 ? span : Span{0, line.size()};
}

} // namespace

// A shortest length of 0 means the kind has no minimum. A line of exactly the shortest length
// passes, and a shorter one is marked as a whole.
void tooShort(const PageLines& page, std::size_t index, Reporter& report)
{
    const auto line = page.lines[index];
    const auto& info = commandKindInfo(page.kinds[index]);
    if (info.shortestCuttable() == 0 || line.size() >= info.shortestCuttable())
        return;
    report.add(page.page, lineNumber(index), 0, line.size(),
               join({u"「", info.name, u"」の行が短すぎて切り分けられず、スクリプトの生成がこの行で止まります。「",
                     exampleOf(info.kind), u"」の形で、閉じの「***」まで書いてください。"}));
}

// Reports at most one finding a line, trying the cases from the most specific to the most general:
// no number, the placeholder "?", a leading zero, then anything else that isn't a number.
void pageTarget(const PageLines& page, std::size_t index, Reporter& report)
{
    const auto kind = page.kinds[index];
    if (kind != CommandKind::PageMove && kind != CommandKind::ChoiceBranch)
        return;
    const auto line = page.lines[index];
    const auto span = cutCommandLine(line, kind).span(Field::Target);
    const auto number = spanText(line, span);
    const int at = lineNumber(index);
    if (number.empty()) {
        // Without a "*" after the start of the number the cut gives an empty target even when
        // digits are written, so this case blames the missing mark and not the number.
        if (span.offset < line.size() && line.find(u'*', span.offset) == std::u16string_view::npos) {
            report.add(page.page, at, span.offset, line.size() - span.offset,
                       u"ページ番号の後に「*」がないため、移動先が空になります。行末に「***」を付けてください。");
            return;
        }
        // Marks up to three characters where the number belongs, fewer near the line's end: a
        // start at 8 in a line of 10 marks 2. If the start lies at or past the end, the whole line
        // is marked.
        const auto shown = span.offset < line.size() ? Span{span.offset, std::min<std::size_t>(3, line.size() - span.offset)}
                                                     : Span{0, line.size()};
        report.add(page.page, at, shown.offset, shown.length,
                   u"移動先のページ番号がありません。閉じの「***」の前にページ番号を書いてください。");
        return;
    }
    if (number == u"?") {
        report.add(page.page, at, span.offset, span.length,
                   u"移動先のページ番号が「?」のままです。「?」を移動先のページ番号に書き換えてください。");
        return;
    }
    if (isDecimalDigits(number)) {
        // A lone "0" passes here, while "05" is reported; readTarget() in checker_page.cpp refuses
        // the same form, so such a line adds no link to the summary.
        if (number.size() > 1 && number[0] == u'0')
            report.add(page.page, at, span.offset, span.length,
                       join({u"ページ番号「", quoted(number), u"」の先頭の0を取ってください"
                             u"（移動先のラベルは0を付けない番号で書かれます）。"}));
        return;   // whether the page exists is checked across pages
    }
    report.add(page.page, at, span.offset, span.length,
               join({u"「", quoted(number), u"」はページ番号ではありません。移動先のページ番号を半角数字で書いてください。"}));
}

void choiceCount(const PageLines& page, std::size_t index, Reporter& report)
{
    if (page.kinds[index] != CommandKind::ChoiceCount)
        return;
    const auto line = page.lines[index];
    const auto span = writtenArgument(line, argumentOffset(CommandKind::ChoiceCount));
    const auto count = spanText(line, span);
    // Exactly one character from 1 to 9 is accepted, so "10" is reported even though its first
    // digit would do.
    if (count.size() == 1 && isDigitFrom1(count[0], u'9'))
        return;
    if (count.empty()) {
        report.add(page.page, lineNumber(index), 0, line.size(),
                   u"選択肢の数がありません。「X」の後に1～9の半角数字を1文字書いてください（例「***選択肢X3***」）。");
        return;
    }
    report.add(page.page, lineNumber(index), span.offset, span.length,
               join({u"選択肢の数「", quoted(count), u"」は使えません。1～9の半角数字1文字にしてください"
                     u"（数として読まれるのは「X」の次の1文字だけです）。"}));
}

// Both kinds end in the same test for a single digit from 1 to 9, but they find the slot
// differently: the ON line has a name after the slot, while the OFF line's slot is its whole
// argument.
void quickSaveSlot(const PageLines& page, std::size_t index, Reporter& report)
{
    const auto kind = page.kinds[index];
    const auto line = page.lines[index];
    Span slot;
    if (kind == CommandKind::QuickSaveOn) {
        if (line.size() < commandKindInfo(kind).shortestCuttable())
            return;   // too short: an error of its own
        // Takes one character whatever it is, then adds the digits that follow. "ON1：" gives "1"
        // and passes, "ON12：" gives "12" and is reported in full, and a letter is reported as
        // itself.
        slot = {argumentOffset(kind), 1};
        while (slot.end() < line.size() && line[slot.end()] >= u'0' && line[slot.end()] <= u'9')
            ++slot.length;
    } else if (kind == CommandKind::QuickSaveOff) {
        slot = writtenArgument(line, argumentOffset(kind));
    } else {
        return;
    }
    const auto text = spanText(line, slot);
    if (text.size() == 1 && isDigitFrom1(text[0], u'9'))
        return;
    // The OFF line's slot can be empty; the whole line is marked then.
    const auto shown = visible(slot, line);
    report.add(page.page, lineNumber(index), shown.offset, shown.length,
               join({u"クイックセーブのスロット「", quoted(text), u"」は使えません。"
                     u"1～9の半角数字1文字にしてください（F1～F9キーに当たります）。"}));
}

void quoteInArgument(const PageLines& page, std::size_t index, Reporter& report)
{
    if (!(page.marks[index] & HasQuote))
        return;
    const auto line = page.lines[index];
    const auto span = quotedField(cutCommandLine(line, page.kinds[index]));
    if (!span)
        return;
    // One finding for each quote. The search runs over the whole line, so the test against the
    // span's end is what keeps quotes after the argument out.
    for (auto at = line.find(u'"', span->offset); at != std::u16string_view::npos && at < span->end(); at = line.find(u'"', at + 1))
        report.add(page.page, lineNumber(index), at, 1,
                   u"この引数はスクリプトで「\"」に囲まれるため、中の「\"」でHSPの文字列が終わってしまいます。"
                   u"「\"」を消すか全角の「＂」にしてください。");
}

void backslashInArgument(const PageLines& page, std::size_t index, Reporter& report)
{
    if (!(page.marks[index] & HasBackslash))
        return;
    const auto line = page.lines[index];
    const auto span = quotedField(cutCommandLine(line, page.kinds[index]));
    if (!span)
        return;
    // Bounded by the argument's end as in quoteInArgument(). The search goes on one character
    // after each hit, so two backslashes in a row give two findings.
    for (auto at = line.find(u'\\', span->offset); at != std::u16string_view::npos && at < span->end(); at = line.find(u'\\', at + 1))
        report.add(page.page, lineNumber(index), at, 1,
                   u"半角の「\\」はHSPの文字列の中で次の文字と組になる記号として読まれ、"
                   u"そのままの文字になりません（「\\t」はタブに、「\\a」は「a」になります）。"
                   u"ファイル名はフォルダを付けずに書き、表示する文字なら全角の「￥」にしてください。");
}

} // namespace velmora::rules

namespace velmora::rules {

// Reports only the first argument that isn't a number, so a second one on the same line shows up
// once the first is corrected. If the first is a page number, the line gets no finding from this
// rule.
void numericArgument(const PageLines& page, std::size_t index, Reporter& report)
{
    const auto line = page.lines[index];
    const auto bad = firstNonNumericArgument(cutCommandLine(line, page.kinds[index]));
    // Page numbers have their own rule, which says more about them.
    if (!bad || bad->pageNumber)
        return;
    const auto text = spanText(line, bad->span);
    report.add(page.page, lineNumber(index), bad->span.offset, bad->span.length,
               join({u"「", commandKindInfo(page.kinds[index]).name, u"」の", bad->name, u"「", quoted(text),
                     u"」が数ではありません。スクリプトではHSPの文としてそのまま書かれてしまうため"
                     u"（「:」の後は別の文になります）、スクリプトの生成はこの行で止まります。半角数字で書いてください。"}));
}

void arrowComparison(const PageLines& page, std::size_t index, Reporter& report)
{
    const auto kind = page.kinds[index];
    const auto line = page.lines[index];
    const auto command = cutCommandLine(line, kind);
    // Lines too short to cut are left to the too-short rule, which covers both kinds this rule is
    // listed for.
    if (command.tooShort())
        return;
    const auto& argument = command.span(Field::Tail);
    const auto text = command[Field::Tail];
    // Looks for "=" followed by ">" or "<". In "A=>1" the "=" at 1 is followed by ">", so two
    // characters are marked and ">=" is suggested. An "=" at the very end has no next character
    // and ends the loop.
    for (auto at = text.find(u'='); at != std::u16string_view::npos && at + 1 < text.size(); at = text.find(u'=', at + 1)) {
        const char16_t next = text[at + 1];
        if (next != u'>' && next != u'<')
            continue;
        // "<=>" and the like: the "=" closes a comparison already written the right way.
        if (at > 0 && (text[at - 1] == u'<' || text[at - 1] == u'>' || text[at - 1] == u'!' || text[at - 1] == u'='))
            continue;
        const std::u16string_view written = next == u'>' ? u"=>" : u"=<";
        const std::u16string_view meant = next == u'>' ? u">=" : u"<=";
        // at counts from the start of the tail, so the tail's own offset is added to get the place
        // in the line.
        report.add(page.page, lineNumber(index), argument.offset + at, 2,
                   join({u"比較「", written, u"」はHSP 3では文法の誤りになり、HSP 2.xでどう読まれるかも決まっていません。"
                         u"「", meant, u"」と書いてください。"}));
    }
}

} // namespace velmora::rules
