#include "core/grammar/numeric_arguments.h"

#include "core/grammar/line_number_arguments.h"

namespace velmora {

namespace {

using fields::Span;

// The field as the translator cuts it; a field whose scan found no stop is
// empty and so never refused.
void add(std::vector<NumericArgument>& out, Span span, std::u16string_view name, bool page = false)
{
    out.push_back({span, name, page});
}

void customColor(std::u16string_view line, std::vector<NumericArgument>& out)
{
    // "***文字色：自作色(" r "；" g "；" b ")***": the translator reads only a
    // line whose eighth character starts "自作色".
    if (line.size() < 11 || line.substr(7, 3) != u"自作色")
        return;
    const auto r = fields::scanTo(line, 11, u"；");
    const auto g = fields::scanTo(line, r.next, u"；");
    const auto b = fields::scanTo(line, g.next, u")");
    if (r.found)
        add(out, r.field, u"赤");
    if (g.found)
        add(out, g.field, u"緑");
    if (b.found)
        add(out, b.field, u"青");
}

} // namespace

std::vector<NumericArgument> numericArguments(std::u16string_view line, CommandKind kind)
{
    std::vector<NumericArgument> out;
    switch (kind) {
    case CommandKind::TextSpeed:
        if (const auto speed = fields::runToEnd(line, 10))
            add(out, *speed, u"速度");
        break;
    case CommandKind::Font: {
        const auto f = fields::fontFields(line);
        add(out, f.size, u"大きさ");
        break;
    }
    case CommandKind::BackgroundImage: {
        const auto f = fields::pictureFields(line);
        add(out, f.width, u"幅");
        add(out, f.height, u"高さ");
        break;
    }
    case CommandKind::Character: {
        const auto f = fields::characterFields(line);
        add(out, f.x, u"横の位置");
        add(out, f.y, u"縦の位置");
        add(out, f.width, u"幅");
        add(out, f.height, u"高さ");
        break;
    }
    case CommandKind::TextColor:
    case CommandKind::BackColor: customColor(line, out); break;
    case CommandKind::PageMove:
    case CommandKind::ChoiceBranch: add(out, fields::pageNumber(line, kind), u"ページ番号", true); break;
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
    const auto digits = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    if (i == digits)
        return false;
    while (blank())
        ++i;
    return i == text.size();
}

std::optional<NumericArgument> firstNonNumericArgument(std::u16string_view line, CommandKind kind)
{
    for (const auto& argument : numericArguments(line, kind)) {
        const auto text = fields::text(line, argument.span);
        if (argument.pageNumber) {
            if (text.empty() || text == u"?" || fields::isDecimal(text))
                continue;
            return argument;
        }
        if (!isNumberArgument(text))
            return argument;
    }
    return std::nullopt;
}

std::optional<NotANumber> notANumberInLine(std::u16string_view line)
{
    const auto bad = firstNonNumericArgument(line, classifyLine(line));
    if (!bad)
        return std::nullopt;
    return NotANumber{bad->span.offset, bad->span.length, bad->name};
}

} // namespace velmora
