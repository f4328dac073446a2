/*
 * Builds the page texts of a translated scenario by copying each page line by line and swapping in
 * translations. A sorted table over the catalog answers the lookups, and each translation found is
 * tested for what would break its statement or fail to encode. Problems are collected over all
 * pages instead of stopping at the first, and a single one empties the resulting page texts. The
 * tests also stand alone, so other code can apply the same rules without building a scenario.
 */
#include "core/translation/translated_scenario.h"

#include <algorithm>

#include "core/grammar/command_markup.h"
#include "core/text/cp932.h"
#include "core/text/text.h"

namespace velmora::translation {

// A surrogate or an out-of-range value cannot be shown as a character, so U+FFFD takes its place
// in the quotes while the number still gives the value received.
std::u16string unencodableMessage(char32_t character)
{
    std::u16string text = u"訳の文字「";
    appendCodePoint(text, isSurrogate(character) || character > 0x10FFFF ? U'\uFFFD' : character);
    text += u"」(U+";
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    // Four hex digits up to U+FFFF, six above: U+2200 is written 2200 and U+1F600 is written
    // 01F600.
    for (int shift = character > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
        text += Digits[(character >> shift) & 0xF];
    text += u") はシフトJIS (CP932) のスクリプトに書けません。別の文字に置き換えてください。";
    return text;
}

// The table holds pointers to the catalog's entries and views of their ids, so the catalog must
// outlive it and its entries must not be changed or moved meanwhile. Fuzzy entries are kept,
// because message() has to find them for the counts.
TranslationTable::TranslationTable(const po::Catalog& catalog)
{
    for (const auto& entry : catalog.entries) {
        if (entry.obsolete || entry.isHeader())
            continue;
        const bool title = entry.context && *entry.context == TitleContext;
        if (entry.context && !title)
            continue;   // a context of no string of ours
        sorted_.push_back({{title, entry.id}, &entry});
    }
    std::sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// A binary search that relies on the constructor's order: text lines first, then titles, each by
// text. lower_bound only gives the first key not less than the one sought, hence the equality
// test.
const po::Entry* TranslationTable::message(StringKind kind, std::u16string_view text) const
{
    const std::pair<bool, std::u16string_view> key{kind == StringKind::Title, text};
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), key,
                                     [](const auto& element, const auto& k) { return element.first < k; });
    return at != sorted_.end() && at->first == key ? at->second : nullptr;
}

std::optional<std::u16string_view> TranslationTable::translation(StringKind kind, std::u16string_view text) const
{
    const auto* entry = message(kind, text);
    if (!entry || !entry->active())
        return std::nullopt;
    return entry->translation();
}

// Scans from the left and returns only the first problem. The "***" test is left out for titles,
// whose text is written after the command's head and so never begins the line.
std::optional<StatementBreak> statementBreak(std::u16string_view translation, StringKind kind)
{
    const bool title = kind == StringKind::Title;
    if (!title && markup::isCommandLine(translation))
        return StatementBreak{0, 3, u"訳が「***」で始まるため、本文ではなくコマンド行になってしまいます。"};
    // HSP reads "\x" inside a string as one escaped character. A text line's
    // double quote is written as \"; a title is written as it stands.
    bool escaping = false;
    for (std::size_t i = 0; i < translation.size(); ++i) {
        const char16_t c = translation[i];
        // Line ends and control characters are tested before the escape state, so that a "\" in
        // front of one does not let it through.
        if (c == u'\r' || c == u'\n')
            return StatementBreak{i, 1, u"訳に改行があります。スクリプトの1行に収まらないため、訳は1行で書いてください。"};
        if (c < 0x20 && c != u'\t')
            return StatementBreak{i, 1, u"訳に制御文字があります。スクリプトの文を壊すため、取り除いてください。"};
        // This character is the second half of a pair and cannot start a new one: in "\\" followed
        // by a quote, the two backslashes use each other up and the quote stands free. When a text
        // line's quote directly follows an open "\", the break reported covers both, hence i - 1
        // and length 2.
        if (escaping) {
            escaping = false;
            if (c == u'"' && !title)
                return StatementBreak{i - 1, 2,
                                      u"「\\」の直後の「\"」は文字列を閉じてしまい、文が変わります。"
                                      u"「\\」を全角の「￥」か「＼」にしてください。"};
            continue;
        }
        if (c == u'\\')
            escaping = true;
        else if (c == u'"' && title)
            return StatementBreak{i, 1,
                                  u"タイトルの訳の半角の「\"」は文字列を閉じてしまい、文が変わります。"
                                  u"全角の「＂」か「”」にしてください。"};
    }
    // Reached with an odd "\" left over at the end: "a\" is refused at offset 1, while "a\\" has
    // closed its pair and passes.
    if (escaping)
        return StatementBreak{translation.size() - 1, 1,
                              u"訳の終わりの「\\」は閉じる「\"」と組になり、文が変わります。"
                              u"全角の「￥」か「＼」にしてください。"};
    return std::nullopt;
}

std::optional<UnencodableCharacter> unencodableCharacter(std::u16string_view text)
{
    // The encoded bytes are thrown away; only the position of the first failure is wanted.
    std::string bytes;
    Unmappable bad;
    if (encodeCp932(text, bytes, &bad))
        return std::nullopt;
    const auto c = codePointAt(text, bad.offset);
    return UnencodableCharacter{bad.offset, c.length, c.value};
}

// A translation can yield two findings, the statement break first and then the character that
// cannot be encoded, since neither test stops the other.
Diagnostics translationProblems(const StringAt& at, std::u16string_view translation)
{
    Diagnostics problems;
    // Columns in the line as written: a title's translation stands after its head.
    const std::size_t base = at.kind == StringKind::Title ? at.offset : 0;
    auto add = [&](std::size_t offset, std::size_t length, std::u16string message) {
        Diagnostic d;
        d.page = at.place.page;
        d.line = at.place.line;
        // Columns count from 1 and endColumn is one past the last character. For a title starting
        // at offset 10, a fault at offset 2 of length 1 gives columns 13 and 14.
        d.column = static_cast<int>(base + offset) + 1;
        d.endColumn = static_cast<int>(base + offset + length) + 1;
        d.message = std::move(message);
        problems.push_back(std::move(d));
    };
    if (const auto broken = statementBreak(translation, at.kind))
        add(broken->offset, broken->length, broken->message);
    if (const auto bad = unencodableCharacter(translation))
        add(bad->offset, bad->length, unencodableMessage(bad->character));
    return problems;
}

TranslatedScenario translateScenario(const std::vector<std::u16string>& pageTexts, const po::Catalog& catalog)
{
    const TranslationTable table(catalog);
    TranslatedScenario result;
    result.pageTexts.reserve(pageTexts.size());
    if (!pageTexts.empty())
        result.pageTexts.push_back(pageTexts.front());
    for (std::size_t page = 1; page < pageTexts.size(); ++page) {
        std::u16string text;
        text.reserve(pageTexts[page].size());
        PageLineReader lines(pageTexts[page]);
        std::u16string_view line;
        for (int number = 1; lines.next(line); ++number) {
            // The line break goes between lines, not after the last one.
            if (number > 1)
                text += u"\r\n";
            StringAt at{StringKind::TextLine, {static_cast<int>(page), number}, line};
            if (!stringInLine(line, at)) {
                text += line;
                continue;
            }
            const auto translation = table.translation(at.kind, at.text());
            if (!translation) {
                // translation() does not say why it found nothing, so the entry is looked up
                // again. A fuzzy entry with an empty translation counts as untranslated.
                const auto* entry = table.message(at.kind, at.text());
                ++(entry && entry->fuzzy() && !entry->translation().empty() ? result.counts.fuzzy
                                                                             : result.counts.untranslated);
                text += line;
                continue;
            }
            ++result.counts.translated;
            for (auto& problem : translationProblems(at, *translation))
                result.errors.push_back(std::move(problem));
            // Keeps what surrounds the string: a title's head and closing mark. For a text line
            // both parts are empty.
            text += line.substr(0, at.offset);
            text += *translation;
            text += line.substr(at.offset + at.length);
        }
        result.pageTexts.push_back(std::move(text));
    }
    // Cleared only here, after the last page, so that one run reports every problem while no
    // partly valid text is returned.
    if (!result.errors.empty())
        result.pageTexts.clear();
    return result;
}

} // namespace velmora::translation
