/*
 * Checks a catalog against the scenario without writing anything. One pass over the pages follows
 * the font commands, counts each string's state and tests its translation for broken statements,
 * characters that cannot be encoded and lines too wide for the screen. The same pass records which
 * strings occur, and a second pass over the catalog uses that record to report translations whose
 * string is gone. Lookups and the statement and encoding tests are shared with the code that
 * builds the translated scenario, so both judge a translation alike.
 */
#include "core/translation/translation_check.h"

#include <algorithm>
#include <set>

#include "core/grammar/command_kind.h"
#include "core/grammar/command_line.h"
#include "core/grammar/font_style_word.h"
#include "core/text/message_text.h"
#include "core/text/text.h"

namespace velmora::translation {

namespace {

// These ids go out both in the findings and through translationRuleIds(), so a new rule has to be
// added to that list as well.
constexpr std::string_view StatementRule = "translation-changes-statement";
constexpr std::string_view UnencodableRule = "translation-unencodable";
constexpr std::string_view TooWideRule = "translation-too-wide";
constexpr std::string_view FuzzyRule = "translation-fuzzy";
constexpr std::string_view StaleRule = "translation-stale";

// A decimal argument as the engine reads a plain number; nothing otherwise.
std::optional<int> decimalValue(std::u16string_view text)
{
    // Six digits at most keeps the value within int, 999999 being the largest. A sign, a blank or
    // a full-width digit makes the text no plain number.
    if (text.empty() || text.size() > 6 || text.find_first_not_of(u"0123456789") != std::u16string_view::npos)
        return std::nullopt;
    int value = 0;
    for (const char16_t c : text)
        value = value * 10 + (c - u'0');
    return value;
}

// The font after a font command line. Arguments that are no plain number
// (a variable, an expression) leave what they would set as it was: the
// check cannot know their value.
void applyFontLine(std::u16string_view line, FontInForce& font)
{
    const auto command = cutCommandLine(line, CommandKind::Font);
    font.face = std::u16string(command[Field::Name]);
    if (const auto size = decimalValue(command[Field::Size]))
        font.size = *size;
    const auto style = command[Field::Style];
    // A style word is tried first and then a number; if neither fits, the style of the earlier
    // font line stays in force.
    if (const auto* word = findFontStyleWord(style))
        font.style = word->styleNumber;
    else if (const auto number = decimalValue(style))
        font.style = *number;
}

// With length 0 the columns are left at their defaults and the finding is about the whole line.
// Otherwise offset counts within the translation, and a title's own offset is added to give the
// column in the written line.
Diagnostic at(const StringAt& string, Severity severity, std::u16string message, std::size_t offset = 0,
              std::size_t length = 0)
{
    Diagnostic d;
    d.severity = severity;
    d.page = string.place.page;
    d.line = string.place.line;
    if (length > 0) {
        const std::size_t base = string.kind == StringKind::Title ? string.offset : 0;
        d.column = static_cast<int>(base + offset) + 1;
        d.endColumn = static_cast<int>(base + offset + length) + 1;
    }
    d.message = std::move(message);
    return d;
}

} // namespace

std::vector<std::string_view> translationRuleIds()
{
    return {StatementRule, UnencodableRule, TooWideRule, FuzzyRule, StaleRule};
}

TranslationFindings checkTranslation(const std::vector<std::u16string>& pageTexts, const po::Catalog& catalog,
                                     const TextWidth& width)
{
    const TranslationTable table(catalog);
    TranslationFindings result;
    // Keyed by kind and text like the translation table, so a title and a text line with the same
    // words do not hide each other. The views point into the page texts.
    std::set<std::pair<bool, std::u16string_view>> present;
    // Declared outside the page loop because a font command stays in force on the following pages
    // until another one changes it.
    FontInForce font;
    for (std::size_t page = 1; page < pageTexts.size(); ++page) {
        PageLineReader lines(pageTexts[page]);
        std::u16string_view line;
        for (int number = 1; lines.next(line); ++number) {
            if (classifyLine(line) == CommandKind::Font) {
                applyFontLine(line, font);
                continue;
            }
            StringAt string{StringKind::TextLine, {static_cast<int>(page), number}, line};
            if (!stringInLine(line, string))
                continue;
            // Recorded before any of the exits below, so that a string counts as present whatever
            // the state of its translation.
            present.insert({string.kind == StringKind::Title, string.text()});
            const auto* message = table.message(string.kind, string.text());
            // Tested before fuzzy, so an entry marked fuzzy but still empty counts as
            // untranslated, as it does in translateScenario().
            if (!message || message->translation().empty()) {
                ++result.counts.untranslated;
                continue;
            }
            const auto translation = message->translation();
            if (message->fuzzy()) {
                ++result.counts.fuzzy;
                result.findings.push_back({FuzzyRule, at(string, Severity::Note,
                                                         u"訳が要確認 (fuzzy) のため、原文のまま書き出されます。"
                                                         u"訳を確かめて fuzzy の印を外してください。")});
                continue;
            }
            ++result.counts.translated;
            // A broken statement does not end the checks: the same translation can also be
            // reported for its encoding and its width.
            if (const auto broken = statementBreak(translation, string.kind))
                result.findings.push_back(
                    {StatementRule, at(string, Severity::Error, broken->message, broken->offset, broken->length)});
            const auto bad = unencodableCharacter(translation);
            if (bad)
                result.findings.push_back({UnencodableRule, at(string, Severity::Error, unencodableMessage(bad->character),
                                                               bad->offset, bad->length)});
            // Width is measured for text lines alone, and only if the caller supplied a measuring
            // function. A translation that cannot be encoded is already an error and is not
            // measured.
            if (bad || !width || string.kind != StringKind::TextLine)
                continue;
            const int pixels = width(translation, font);
            // Text that ends exactly at ScreenWidth still fits; one pixel more is reported.
            if (TextLeft + pixels > ScreenWidth)
                result.findings.push_back(
                    {TooWideRule,
                     at(string, Severity::Warning,
                        u"訳の幅が " + decimal(pixels) + u" ピクセルあり、左から " + decimal(TextLeft) +
                            u" ピクセルの所から書くと " + decimal(ScreenWidth) +
                            u" ピクセルの画面からはみ出します（文字の大きさ " + decimal(font.size) +
                            u"）。訳を短くするか、原文の行を分けてください。")});
        }
    }
    // Runs after the pages because it needs the full set of strings present. Entries with a
    // context other than the title's are passed over, just as the table leaves them out.
    for (const auto& entry : catalog.entries) {
        if (!entry.active() || entry.isHeader())
            continue;
        const bool title = entry.context && *entry.context == TitleContext;
        if (entry.context && !title)
            continue;
        if (present.contains({title, entry.id}))
            continue;
        // There is no scenario line to point to, so page and line keep their defaults and the
        // message names the line in the PO file instead.
        Diagnostic d;
        d.severity = Severity::Warning;
        d.message = u"PO ファイルの " + decimal(entry.fileLine) + u" 行目の訳「" + shownInput(entry.id, 40) +
                    u"」は、シナリオにない行のものです。strings で PO ファイルを更新すると廃止 (#~) になります。";
        result.findings.push_back({StaleRule, std::move(d)});
    }
    return result;
}

} // namespace velmora::translation
