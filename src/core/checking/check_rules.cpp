/*
 * Holds the table of rules that the checker runs, together with what the rules need to report. A
 * rule calls add() or addPage() on the Reporter, which stamps each finding with the id and
 * severity last passed to setRule(), so the driver must set these before each call. The table and
 * its index by line kind are built on first use and never change afterwards. The remaining
 * functions build the text of messages.
 */
#include "core/checking/check_rules.h"

#include "core/text/text.h"

namespace velmora {

// The end column is exclusive: offset 4 with length 3 becomes columns 5 to 8. An empty span gives
// equal columns.
void Reporter::add(int page, int line, std::size_t offset, std::size_t length, std::u16string message)
{
    Diagnostic d;
    d.severity = severity_;
    d.page = page;
    d.line = line;
    d.column = static_cast<int>(offset) + 1;
    d.endColumn = static_cast<int>(offset + length) + 1;
    d.message = std::move(message);
    out_.push_back({rule_, std::move(d)});
}

// Line and columns keep the defaults of Diagnostic, as there is no single spot to point at.
void Reporter::addPage(int page, std::u16string message)
{
    Diagnostic d;
    d.severity = severity_;
    d.page = page;
    d.message = std::move(message);
    out_.push_back({rule_, std::move(d)});
}

std::u16string join(std::initializer_list<std::u16string_view> parts)
{
    std::u16string out;
    for (auto part : parts)
        out += part;
    return out;
}

std::u16string codePointName(char32_t c)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::u16string hex;
    // Goes through six hex digits from the highest. Leading zeros are skipped only in the top two
    // places (shifts 20 and 16), so at least four digits remain: U+0041 for 0x41, but U+1F600 for
    // 0x1F600.
    for (int shift = 20; shift >= 0; shift -= 4) {
        const auto d = (c >> shift) & 0xF;
        if (d != 0 || !hex.empty() || shift < 16)
            hex += digits[d];
    }
    return u"U+" + hex;
}

// The limit counts UTF-16 code units, and the "…" comes on top of it: with a limit of 20, a text
// of 25 units gives 20 units and the mark. When a cut is needed, limit must be at least 1, because
// the unit before the cut is read.
std::u16string quoted(std::u16string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return std::u16string(text);
    // Cutting inside a surrogate pair would leave half a character.
    if (isHighSurrogate(text[limit - 1]))
        --limit;
    return std::u16string(text.substr(0, limit)) + u"…";
}

// A row fills in the function for each scope it covers and leaves the others null, which is how
// the driver tells them apart. "unmappable" and "double-quote" fill in two, so one id covers both
// page lines and headings. A row without kinds keeps AnyKind. Since the table is static, pointers
// to its rows and views of the ids stay valid for the whole run.
const std::vector<CheckRule>& checkRules()
{
    using S = Severity;
    using K = CommandKind;
    // The kinds the too-short rule is meant for. exampleOf() in check_rules_arguments.cpp has an
    // example line for each of them; a kind added here needs one there too, or the message quotes
    // an empty example.
    constexpr auto cuttable = maskOf({K::ConditionStart, K::Title, K::SoundEffect, K::TextSpeed, K::Bgm,
                                      K::DataSave, K::DataLoad, K::QuickSaveOn, K::Calculation});
    // These kinds get the rule on text after the closing mark, and the remaining commands get the
    // one on a missing mark. Because the second mask is commands without fixed, no kind is in
    // both.
    constexpr auto fixed = maskOf({K::ConditionEnd, K::StopMusic, K::PseudoPageBreak, K::Pause, K::EndOfGame});
    constexpr auto commands = AnyKind & ~maskOf({K::Text, K::Unknown});
    // Shared by the backslash and quote rules for arguments. Within this function the name hides
    // the quoted() helper.
    constexpr auto quoted = maskOf({K::Title, K::SoundEffect, K::Bgm, K::DataSave, K::DataLoad, K::QuickSaveOn,
                                    K::BackgroundImage, K::Character, K::Font});
    // Findings on the same spot are listed in this order, so the rule that
    // explains the most comes first: what stops the generation or the file,
    // then what the script silently gets wrong, then advice.
    static const std::vector<CheckRule> table = {
        // Errors: the generation stops, the script breaks or the file cannot be saved.
        {.id = "too-short", .severity = S::Error, .kinds = cuttable, .line = rules::tooShort},
        {.id = "page-target", .severity = S::Error, .kinds = maskOf({K::PageMove, K::ChoiceBranch}), .line = rules::pageTarget},
        {.id = "missing-page", .severity = S::Error, .scenario = rules::missingPage},
        {.id = "unmappable", .severity = S::Error, .line = rules::unmappable, .heading = rules::unmappableInHeading},
        {.id = "double-quote", .severity = S::Error, .line = rules::doubleQuote, .heading = rules::doubleQuoteInHeading},
        {.id = "numeric-argument", .severity = S::Error,
         .kinds = maskOf({K::TextSpeed, K::Font, K::BackgroundImage, K::Character, K::TextColor, K::BackColor}),
         .line = rules::numericArgument},
        {.id = "array-end", .severity = S::Error, .kinds = maskOf({K::Calculation}), .line = rules::arrayEnd},
        // Warnings: lines that produce nothing or not what they look like.
        {.id = "unknown-head", .severity = S::Warning, .kinds = maskOf({K::Unknown}), .line = rules::unknownHead},
        {.id = "leading-blank", .severity = S::Warning, .kinds = maskOf({K::Text}), .line = rules::leadingBlank},
        {.id = "full-width-mark", .severity = S::Warning, .kinds = maskOf({K::Text}), .line = rules::fullWidthMark},
        {.id = "lower-case-x", .severity = S::Warning, .kinds = maskOf({K::Unknown}), .line = rules::lowerCaseX},
        {.id = "ascii-colon", .severity = S::Warning, .kinds = maskOf({K::Unknown}), .line = rules::asciiColon},
        {.id = "full-width-letters", .severity = S::Warning, .kinds = maskOf({K::Unknown}), .line = rules::fullWidthLetters},
        {.id = "text-after-close", .severity = S::Warning, .kinds = fixed, .line = rules::textAfterClose},
        {.id = "missing-close", .severity = S::Warning, .kinds = commands & ~fixed, .line = rules::missingClose},
        {.id = "choice-count", .severity = S::Warning, .kinds = maskOf({K::ChoiceCount}), .line = rules::choiceCount},
        {.id = "choice-branches", .severity = S::Warning, .page = rules::choiceBranches},
        {.id = "quick-save-slot", .severity = S::Warning, .kinds = maskOf({K::QuickSaveOn, K::QuickSaveOff}), .line = rules::quickSaveSlot},
        {.id = "effect-digit", .severity = S::Warning, .kinds = maskOf({K::BackgroundImage}), .line = rules::effectDigit},
        {.id = "picture-numbers", .severity = S::Warning, .kinds = maskOf({K::BackgroundImage, K::Character}), .line = rules::pictureNumbers},
        {.id = "color", .severity = S::Warning, .kinds = maskOf({K::TextColor, K::BackColor}), .line = rules::color},
        {.id = "font-style", .severity = S::Warning, .kinds = maskOf({K::Font}), .line = rules::fontStyle},
        {.id = "backslash", .severity = S::Warning, .kinds = maskOf({K::Text}), .line = rules::backslashInText},
        {.id = "backslash-in-argument", .severity = S::Warning, .kinds = quoted, .line = rules::backslashInArgument},
        {.id = "quote-in-argument", .severity = S::Warning, .kinds = quoted, .line = rules::quoteInArgument},
        {.id = "arrow-comparison", .severity = S::Warning, .kinds = maskOf({K::ConditionStart, K::Calculation}),
         .line = rules::arrowComparison},
        {.id = "unseen-text", .severity = S::Warning, .page = rules::unseenText},
        {.id = "after-end", .severity = S::Warning, .page = rules::afterEndOfGame},
        {.id = "load-without-save", .severity = S::Warning, .scenario = rules::loadWithoutSave},
        {.id = "media-file", .severity = S::Warning, .scenario = rules::mediaFile},
        {.id = "media-case", .severity = S::Warning, .scenario = rules::mediaFileCase},
        // Notes: the script does what is written, which may not be what is meant.
        {.id = "open-condition", .severity = S::Note, .page = rules::openCondition},
        {.id = "bgm-in-condition", .severity = S::Note, .kinds = maskOf({K::Bgm}), .line = rules::bgmInCondition},
        {.id = "unreachable", .severity = S::Note, .scenario = rules::unreachable},
    };
    return table;
}

// kind must be below CommandKindCount, as it indexes the array directly. Rules that only have a
// page, heading or scenario function are in none of the lists.
const std::vector<const CheckRule*>& lineRulesFor(CommandKind kind)
{
    // Built once by running through the table in order, so each list keeps the table's order. A
    // rule is entered under every kind whose bit is set: one for Bgm and Title is in two lists,
    // one with AnyKind in all of them.
    static const auto byKind = [] {
        std::array<std::vector<const CheckRule*>, CommandKindCount> out;
        for (const auto& rule : checkRules())
            for (std::size_t k = 0; k < CommandKindCount; ++k)
                if (rule.line && (rule.kinds & (KindMask{1} << k)))
                    out[k].push_back(&rule);
        return out;
    }();
    return byKind[static_cast<std::size_t>(kind)];
}

} // namespace velmora
