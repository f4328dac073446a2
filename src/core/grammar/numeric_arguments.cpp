/*
 * Picks the fields of a cut command line that must hold numbers and finds the first that does not.
 * numericArguments chooses the fields by command kind, and firstNonNumericArgument walks them in
 * that order, testing page numbers by one rule and the rest with isNumberArgument. The spans refer
 * to line.text, so a result is of use only together with that line.
 */
#include "core/grammar/numeric_arguments.h"

#include <utility>

namespace velmora {

namespace {

// The name is kept as a view, so callers must pass text that outlives the result, as the literals
// below do.
void add(std::vector<NumericArgument>& out, const CommandLine& line, Field field, std::u16string_view name,
         bool page = false)
{
    out.push_back({line.span(field), name, page});
}

} // namespace

// A field whose scan found no stop is empty and so never refused.
std::vector<NumericArgument> numericArguments(const CommandLine& line)
{
    std::vector<NumericArgument> out;
    switch (line.kind) {
    case CommandKind::TextSpeed:
        if (!line.tooShort())
            add(out, line, Field::Tail, u"速度");
        break;
    case CommandKind::Font: add(out, line, Field::Size, u"大きさ"); break;
    case CommandKind::BackgroundImage:
        add(out, line, Field::Width, u"幅");
        add(out, line, Field::Height, u"高さ");
        break;
    case CommandKind::Character:
        add(out, line, Field::X, u"横の位置");
        add(out, line, Field::Y, u"縦の位置");
        add(out, line, Field::Width, u"幅");
        add(out, line, Field::Height, u"高さ");
        break;
    case CommandKind::TextColor:
    case CommandKind::BackColor:
        // Only a custom colour has values of its own; those whose separator
        // is missing are not read.
        if (!line.customColor)
            break;
        // Each component is looked at separately, so when only red and green are found, two
        // arguments result.
        for (const auto& [field, name] : {std::pair{Field::Red, u"赤"}, std::pair{Field::Green, u"緑"},
                                          std::pair{Field::Blue, u"青"}})
            if (line.span(field).found)
                add(out, line, field, name);
        break;
    case CommandKind::PageMove:
    case CommandKind::ChoiceBranch: add(out, line, Field::Target, u"ページ番号", true); break;
    default: break;
    }
    return out;
}

bool isNumberArgument(std::u16string_view text)
{
    std::size_t i = 0;
    const auto blank = [&] { return i < text.size() && (text[i] == u' ' || text[i] == u'\t'); };
    while (blank())
        ++i;
    if (i == text.size())
        return true;
    if (text[i] == u'-' || text[i] == u'+')
        ++i;
    // Remembers where the digits should start, so that a lone "-" or "+" is refused.
    const auto digits = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    if (i == digits)
        return false;
    while (blank())
        ++i;
    // Anything left over refuses the text: "-12 " passes, "1.5" stops at the point and "1 2" at
    // the 2.
    return i == text.size();
}

std::optional<NumericArgument> firstNonNumericArgument(const CommandLine& line)
{
    for (const auto& argument : numericArguments(line)) {
        const auto text = spanText(line.text, argument.span);
        if (argument.pageNumber) {
            if (text.empty() || text == u"?" || isDecimalDigits(text))
                continue;
            return argument;
        }
        if (!isNumberArgument(text))
            return argument;
    }
    return std::nullopt;
}

} // namespace velmora
