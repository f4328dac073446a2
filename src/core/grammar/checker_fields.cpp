/*
 * Cuts the arguments of one command line into spans, offset and length within that line, without
 * copying text. The picture, character and font splitters chain scanTo calls, each starting at the
 * next of the one before, so one missing separator leaves the fields after it empty too.
 * quotedArgument picks the splitter or the tail rule by command kind.
 */
#include "core/grammar/checker_fields.h"

#include "core/grammar/command_markup.h"

namespace velmora::fields {

// Drops the last three characters without looking at them, unlike beforeClose. A 10-character line
// from 4 gives offset 4, length 3.
std::optional<Span> runToEnd(std::u16string_view line, std::size_t start)
{
    if (line.size() < start + 3)
        return std::nullopt;
    return Span{start, line.size() - 3 - start};
}

// Without a star the span is empty, not the rest of the line.
Span scanForStar(std::u16string_view line, std::size_t start)
{
    if (start >= line.size())
        return {start, 0};
    const auto star = line.find(u'*', start);
    return star == npos ? Span{start, 0} : Span{start, star - start};
}

Scan scanTo(std::u16string_view line, std::size_t start, std::u16string_view stops)
{
    if (start >= line.size())
        return {{start, 0}, false, start};
    const auto at = line.find_first_of(stops, start);
    // A missing stop puts next past the end, so later scans fail at once. Their empty spans then
    // have offset line.size() + 1, where substr would throw.
    if (at == npos)
        return {{start, 0}, false, line.size() + 1};
    return {{start, at - start}, true, at + 1};
}

Span pageNumber(std::u16string_view line, CommandKind kind)
{
    // A branch has its key and "->" before the page.
    return scanForStar(line, argumentOffset(kind) + (kind == CommandKind::ChoiceBranch ? 3 : 0));
}

// The tail kinds give nothing when the line is too short; the field kinds give a span even then,
// possibly empty.
std::optional<Span> quotedArgument(std::u16string_view line, CommandKind kind)
{
    switch (kind) {
    case CommandKind::Title:
    case CommandKind::SoundEffect:
    case CommandKind::Bgm:
    case CommandKind::DataSave:
    case CommandKind::DataLoad:
    case CommandKind::QuickSaveOn: return runToEnd(line, tailOffset(kind));
    case CommandKind::BackgroundImage: return pictureFields(line).file;
    case CommandKind::Character: return characterFields(line).file;
    case CommandKind::Font: return fontFields(line).name;
    default: return std::nullopt;
    }
}

// These stops match exactly: a half-width ';' or a small 'x' ends no field.
static constexpr std::u16string_view Semicolon = u"；";
static constexpr std::u16string_view CapitalX = u"X";
static constexpr std::u16string_view Star = u"*";

PictureFields pictureFields(std::u16string_view line)
{
    PictureFields f;
    const auto start = argumentOffset(CommandKind::BackgroundImage);
    const auto file = scanTo(line, start, Semicolon);
    const auto width = scanTo(line, file.next, CapitalX);
    const auto height = scanTo(line, width.next, u"*；");
    f.file = file.found ? file.field : Span{start, 0};
    f.width = width.found ? width.field : Span{width.field.offset, 0};
    f.height = height.found ? height.field : Span{height.field.offset, 0};
    // next - 1 is the index of the stop itself, readable only when found. With "a.bmp；10X20；"
    // starting at s, effectAt is s + 11; a star there means no effect.
    if (height.found && line[height.next - 1] == markup::FullSemicolon) {
        f.effect = true;
        f.effectAt = height.next - 1;
    }
    return f;
}

// "a.bmp；10X20；30X40*" gives x 10, y 20, width 30, height 40. Each scan looks for its own stop
// only and runs over other separators on the way.
CharacterFields characterFields(std::u16string_view line)
{
    CharacterFields f;
    const auto start = argumentOffset(CommandKind::Character);
    const auto file = scanTo(line, start, Semicolon);
    const auto x = scanTo(line, file.next, CapitalX);
    const auto y = scanTo(line, x.next, Semicolon);
    const auto width = scanTo(line, y.next, CapitalX);
    const auto height = scanTo(line, width.next, Star);
    auto field = [](const Scan& s) { return s.found ? s.field : Span{s.field.offset, 0}; };
    f.file = file.found ? file.field : Span{start, 0};
    f.x = field(x);
    f.y = field(y);
    f.width = field(width);
    f.height = field(height);
    return f;
}

FontFields fontFields(std::u16string_view line)
{
    FontFields f;
    const auto start = argumentOffset(CommandKind::Font);
    const auto name = scanTo(line, start, Semicolon);
    const auto size = scanTo(line, name.next, Semicolon);
    const auto style = scanTo(line, size.next, Star);
    f.name = name.found ? name.field : Span{start, 0};
    f.size = size.found ? size.field : Span{size.field.offset, 0};
    f.style = style.found ? style.field : Span{style.field.offset, 0};
    // Tells an empty size from a missing one, as both spans have length 0.
    f.sizeFound = size.found;
    return f;
}

Span beforeClose(std::u16string_view line, std::size_t start)
{
    if (start > line.size())
        return {line.size(), 0};
    // The size test keeps a close that begins before start from being cut, and the length from
    // wrapping.
    if (line.size() >= start + 3 && line.substr(line.size() - 3) == markup::Close)
        return {start, line.size() - 3 - start};
    return {start, line.size() - start};
}

// Full-width digits and signs are refused. Length is not limited, so a true result does not mean
// the number fits an int.
bool isDecimal(std::u16string_view text)
{
    if (text.empty())
        return false;
    for (char16_t c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace velmora::fields
