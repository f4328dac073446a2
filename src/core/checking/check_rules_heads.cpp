// Rules on heads and closing marks: lines that look like commands but are
// not, and commands whose closing mark is missing or followed by text.
#include "core/checking/check_rules.h"
#include "core/grammar/command_line.h"
#include "core/grammar/command_markup.h"

namespace velmora::rules {

namespace {

using Span = FieldSpan;

constexpr char16_t FullWidthStar = u'＊';

// Text and Unknown are the two results of classifying a line that do not stand for a command.
bool isKnown(CommandKind kind) { return kind != CommandKind::Text && kind != CommandKind::Unknown; }

// Stars are swapped one for one over the entire line, the closing mark included, so offsets in the
// copy still fit the original. The copy serves to ask classifyLine what the line would have been.
std::u16string withAsciiStars(std::u16string_view line)
{
    std::u16string out(line);
    for (auto& c : out)
        if (c == FullWidthStar)
            c = u'*';
    return out;
}

bool startsWithFullWidthMark(std::u16string_view line)
{
    return line.size() >= 3 && line[0] == FullWidthStar && line[1] == FullWidthStar && line[2] == FullWidthStar;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

// The near misses: each gives the span it blames when the line, mended in
// that one way, would be a command.
std::optional<Span> leadingBlankMiss(std::u16string_view line, CommandKind kind)
{
    // Lines whose leading blank hides the mark are classified as Text, so other kinds need no
    // test.
    if (kind != CommandKind::Text)
        return std::nullopt;
    std::size_t n = 0;
    while (n < line.size() && isBlank(line[n]))
        ++n;
    // The stars are mended together with the blanks, so a line with both faults is still
    // recognised. It is blamed for its blanks alone, as fullWidthMarkMiss wants the stars at the
    // very start. Two blanks before a command give the span 0, 2.
    if (n == 0 || !isKnown(classifyLine(withAsciiStars(line.substr(n)))))
        return std::nullopt;
    return Span{0, n};
}

std::optional<Span> fullWidthMarkMiss(std::u16string_view line, CommandKind kind)
{
    // Three wide stars alone are not enough: the rest must also form a command, so that ordinary
    // text decorated with such stars is left alone.
    if (kind != CommandKind::Text || !startsWithFullWidthMark(line) || !isKnown(classifyLine(withAsciiStars(line))))
        return std::nullopt;
    return Span{0, 3};
}

std::optional<Span> lowerCaseXMiss(std::u16string_view line, CommandKind kind)
{
    // This miss is judged by the head alone, without classifying a mended copy. The head is seven
    // characters long and ends in the "x", so the span is offset 6, length 1.
    constexpr std::u16string_view head = u"***選択肢x";
    if (kind != CommandKind::Unknown || line.substr(0, head.size()) != head)
        return std::nullopt;
    return Span{head.size() - 1, 1};
}

std::optional<Span> asciiColonMiss(std::u16string_view line, CommandKind kind)
{
    if (kind != CommandKind::Unknown)
        return std::nullopt;
    // The search starts behind the opening mark and takes the first colon, the one that would end
    // the command's name. Later colons may belong to the argument and stay as they are.
    const auto colon = line.find(u':', markup::Mark.size());
    if (colon == std::u16string_view::npos)
        return std::nullopt;
    std::u16string mended(line);
    // One character replaces one, so the position found in the line is also right in the mended
    // copy.
    mended[colon] = markup::FullColon;
    if (!isKnown(classifyLine(mended)))
        return std::nullopt;
    return Span{colon, 1};
}

bool isFullWidthLetter(char16_t c) { return (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ'); }

std::optional<Span> fullWidthLettersMiss(std::u16string_view line, CommandKind kind)
{
    if (kind != CommandKind::Unknown)
        return std::nullopt;
    // Only the head can hold the letters that matter ("BGM", "X", "ON", "OFF").
    constexpr std::size_t headZone = 16;
    // substr stops at the end of a short line, so mended may hold fewer than 16 characters.
    std::u16string mended(line.substr(0, headZone));
    std::size_t first = std::u16string_view::npos, last = 0;
    for (std::size_t i = markup::Mark.size(); i < mended.size(); ++i) {
        if (!isFullWidthLetter(mended[i]))
            continue;
        // The wide letters stand in the same order and at the same distances as the ASCII ones,
        // capitals and small letters alike, so one shift serves both. "Ｂ" becomes "B" and "ｂ"
        // becomes "b"; the case is kept.
        mended[i] = static_cast<char16_t>(mended[i] - u'Ａ' + u'A');
        if (first == std::u16string_view::npos)
            first = i;
        last = i;
    }
    if (first == std::u16string_view::npos)
        return std::nullopt;
    // The rest is added unchanged, so wide letters in a long argument are neither mended nor
    // blamed.
    mended += line.substr(mended.size());
    if (!isKnown(classifyLine(mended)))
        return std::nullopt;
    // The span runs from the first wide letter to the last, with whatever stands between them. In
    // "***ＢＧＭ" they are at 3 and 5, which gives offset 3 and length 3.
    return Span{first, last + 1 - first};
}

int lineNumber(std::size_t index) { return static_cast<int>(index) + 1; }

} // namespace

// The general report for a line that matches no command. It asks the same near-miss functions as
// the rules below, so a line with a more exact explanation does not get this one too. The misses
// for blanks and wide stars are not asked, as they apply to Text lines.
void unknownHead(const PageLines& page, std::size_t index, Reporter& report)
{
    const auto line = page.lines[index];
    const auto kind = page.kinds[index];
    if (kind != CommandKind::Unknown || lowerCaseXMiss(line, kind) || asciiColonMiss(line, kind) ||
        fullWidthLettersMiss(line, kind))
        return;
    report.add(page.page, lineNumber(index), 0, line.size(),
               join({u"「", quoted(line), u"」はどのコマンドにも当たらないため、何も出力されません"
                     u"（文章としても表示されません）。コマンド名を確かめるか、文章なら行頭の「***」を外してください。"}));
}

void leadingBlank(const PageLines& page, std::size_t index, Reporter& report)
{
    if (const auto span = leadingBlankMiss(page.lines[index], page.kinds[index]))
        report.add(page.page, lineNumber(index), span->offset, span->length,
                   u"行頭に空白があるため、この行はコマンドではなく文章として表示されます。"
                   u"コマンドにするには行頭の空白を消してください。");
}

void fullWidthMark(const PageLines& page, std::size_t index, Reporter& report)
{
    if (const auto span = fullWidthMarkMiss(page.lines[index], page.kinds[index]))
        report.add(page.page, lineNumber(index), span->offset, span->length,
                   u"全角の「＊＊＊」はコマンドの印にならず、この行は文章として表示されます。"
                   u"コマンドにするには半角の「***」にしてください。");
}

void lowerCaseX(const PageLines& page, std::size_t index, Reporter& report)
{
    if (const auto span = lowerCaseXMiss(page.lines[index], page.kinds[index]))
        report.add(page.page, lineNumber(index), span->offset, span->length,
                   u"小文字の「x」では選択肢のコマンドにならず、この行は何も出力されません。"
                   u"半角大文字の「X」にしてください（例「***選択肢X3***」）。");
}

void asciiColon(const PageLines& page, std::size_t index, Reporter& report)
{
    const auto line = page.lines[index];
    const auto span = asciiColonMiss(line, page.kinds[index]);
    if (!span)
        return;
    // The span tells where the colon is but not which command was meant, so the line is mended
    // once more to find the name for the message.
    std::u16string mended(line);
    mended[span->offset] = markup::FullColon;
    report.add(page.page, lineNumber(index), span->offset, span->length,
               join({u"半角の「:」では「", commandKindInfo(classifyLine(mended)).name,
                     u"」のコマンドとして認識されず、この行は何も出力されません。全角の「：」にしてください。"}));
}

void fullWidthLetters(const PageLines& page, std::size_t index, Reporter& report)
{
    const auto line = page.lines[index];
    if (const auto span = fullWidthLettersMiss(line, page.kinds[index]))
        report.add(page.page, lineNumber(index), span->offset, span->length,
                   join({u"全角の「", spanText(line, *span),
                         u"」ではコマンドとして認識されず、この行は何も出力されません。半角の英字にしてください。"}));
}

void textAfterClose(const PageLines& page, std::size_t index, Reporter& report)
{
    const auto line = page.lines[index];
    const auto& info = commandKindInfo(page.kinds[index]);
    // For a fixed kind the head is the complete command with its closing mark, so whatever lies
    // beyond the head's length is surplus. Kinds that take an argument are passed over.
    if (!info.fixed || line.size() <= info.head.size())
        return;
    report.add(page.page, lineNumber(index), info.head.size(), line.size() - info.head.size(),
               join({u"閉じの「***」より後ろの「", quoted(line.substr(info.head.size())),
                     u"」は無視されます。表示したい文章なら次の行に書いてください。"}));
}

void missingClose(const PageLines& page, std::size_t index, Reporter& report)
{
    const auto line = page.lines[index];
    const auto& info = commandKindInfo(page.kinds[index]);
    // Fixed kinds carry the closing mark in their head and cannot lack it. Text and Unknown lines
    // have no mark to close.
    if (!isKnown(info.kind) || info.fixed)
        return;
    if (info.shortestCuttable() > 0 && line.size() < info.shortestCuttable())
        return;   // too short: reported as an error of its own
    // The three characters must fit behind the head, so that stars belonging to the head are not
    // taken for the closing mark.
    if (line.size() >= info.head.size() + 3 && line.substr(line.size() - 3) == markup::Close)
        return;
    if (info.shortestCuttable() > 0) {
        // The translator drops the last three characters unseen.
        report.add(page.page, lineNumber(index), line.size() - 3, 3,
                   join({u"閉じの「***」がありません。行末の「", line.substr(line.size() - 3),
                         u"」は読み捨てられます。行末に「***」を付けてください。"}));
        return;
    }
    // Nothing is cut from these kinds, so no text is lost; the last character is marked just to
    // show where the mark belongs.
    report.add(page.page, lineNumber(index), line.size() - 1, 1,
               u"閉じの「***」がありません。行末に「***」を付けてください。");
}

} // namespace velmora::rules
