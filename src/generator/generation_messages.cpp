/*
 * Builds the Japanese sentences that say why a script could not be generated. The public functions
 * join fixed wording with the caller's values and keep no state; the generator stores the text in
 * a result's error message. Quoted command lines are shortened, while names, arguments and file
 * system reasons go in as given.
 */
#include "generator/generation_messages.h"

#include "core/text/message_text.h"
#include "core/text/text.h"

namespace velmora::generation_messages {

namespace {

// A command line in a message keeps enough of its end in view to show a
// missing "***"; the reason after it must fit too.
constexpr std::size_t MaxQuotedCommandLine = 100;

// A lone surrogate cannot be shown.
void appendShown(std::u16string& out, char32_t c)
{
    appendCodePoint(out, isSurrogate(c) || c > 0x10FFFF ? U'\uFFFD' : c);
}

// Four digits up to 0xFFFF, six above: 0x3042 gives 3042, while 0x1F600 starts at shift 20 and
// gives 01F600.
void appendHex(std::u16string& out, char32_t c)
{
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    int shift = c > 0xFFFF ? 20 : 12;
    for (; shift >= 0; shift -= 4)
        out.push_back(Digits[(c >> shift) & 0xF]);
}

} // namespace

std::u16string commandLineTooShort(std::u16string_view commandLine)
{
    std::u16string text = u"コマンド行「";
    text.append(shownInput(commandLine, MaxQuotedCommandLine));
    text.append(u"」は短すぎて引数を読み取れません。行の終わりに「***」があるか確かめてください。");
    return text;
}

std::u16string argumentNotANumber(std::u16string_view name, std::u16string_view argument)
{
    std::u16string text = u"数を書く場所の";
    text.append(name);
    text.append(u"「");
    text.append(argument);
    text.append(u"」が数ではありません。このまま書くとHSPの文になってしまうため、スクリプトを書き出しません。"
                u"半角数字で書いてください。");
    return text;
}

std::u16string unmappableCharacter(char32_t character)
{
    std::u16string text = u"文字「";
    appendShown(text, character);
    text.append(u"」(U+");
    // Uses the original value, so a lone surrogate 0xD800 is quoted as the replacement character
    // but still reads U+D800 here.
    appendHex(text, character);
    text.append(u") はシフトJIS (CP932) のスクリプトに書けません。別の文字に置き換えてください。");
    return text;
}

std::u16string cannotWriteScript()
{
    return u"スクリプトを書き込めませんでした。ディスクの空きと書き込み権限を確かめてください。";
}

std::u16string cannotCreateScript()
{
    return u"スクリプトのファイルを作れませんでした。フォルダーと書き込み権限を確かめてください。";
}

// The text promises that the old file is untouched, so it fits only a caller that has not replaced
// it.
std::u16string cannotWriteScript(std::u16string_view reason)
{
    return u"スクリプトを書き込めませんでした（" + std::u16string(reason) + u"）。元のファイルはそのままです。";
}

std::u16string cannotCreateScript(std::u16string_view reason)
{
    return u"スクリプトのファイルを作れませんでした（" + std::u16string(reason) + u"）。元のファイルはそのままです。";
}

std::u16string cannotWriteLineTable(std::u16string_view reason)
{
    return u"対応表を書き出せませんでした（" + std::u16string(reason) + u"）。スクリプトも対応表も元のままです。";
}

} // namespace velmora::generation_messages
