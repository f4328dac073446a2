/*
 * Cuts one command line into the spans of its arguments without copying or validating them. The
 * kind selects a row of the command table, which gives the starting offsets; the Tail is cut
 * first, then a cutter for that kind fills its own slots of the fields array. Kinds with several
 * separated fields are read by one left-to-right scanner, so the calls must follow the order of
 * the fields in the line. The result holds views into the caller's text, which must outlive it.
 */
#include "core/grammar/command_line.h"

#include "core/grammar/command_markup.h"

namespace velmora {

namespace {

namespace m = markup;

// The argument from start to the last three characters; not found when the
// line is too short to be cut.
FieldSpan toEnd(std::u16string_view line, std::size_t start)
{
    // Checked before the subtraction below, which would wrap below zero. A title starts at offset
    // 8, so 11 characters give a found but empty argument and 10 give none. The dropped characters
    // are not compared with "***".
    if (line.size() < start + 3)
        return {start, 0, false};
    return {start, line.size() - 3 - start, true};
}

// From start up to the first "*" at or after it; empty when there is none.
FieldSpan toStar(std::u16string_view line, std::size_t start)
{
    if (start >= line.size())
        return {start, 0, false};
    const auto star = line.find(u'*', start);
    if (star == std::u16string_view::npos)
        return {start, 0, false};
    return {start, star - start, true};
}

FieldSpan oneCharacter(std::u16string_view line, std::size_t at)
{
    // The character is taken whatever it is; only a line that ends before it leaves the field
    // unfound.
    if (at >= line.size())
        return {at, 0, false};
    return {at, 1, true};
}

// Successive scans for separators, each starting after the separator the
// previous one found. A scan that finds nothing gives an empty field, and
// every later scan starts past the end and gives empty too.
class Scanner {
public:
    Scanner(std::u16string_view line, std::size_t start) : line_(line), next_(start) {}

    // Returns the text before the nearest of stops and moves just past that stop. From offset 8 in
    // "***背景画像：a.jpg；640X480***", a scan for "；" gives offset 8, length 5, and the next scan
    // starts at 14.
    FieldSpan next(std::u16string_view stops)
    {
        const auto start = next_;
        if (start >= line_.size())
            return {start, 0, false};
        const auto at = line_.find_first_of(stops, start);
        if (at == std::u16string_view::npos) {
            // Past the end, so a missing separator also empties the later fields instead of
            // letting them match text further on.
            next_ = line_.size() + 1;
            return {start, 0, false};
        }
        stop_ = line_[at];
        next_ = at + 1;
        return {start, at - start, true};
    }
    // The separator the last scan that found one stopped at.
    char16_t stop() const { return stop_; }
    // Meaningful only straight after a scan that found its stop, since a failed one may move next_
    // past the end.
    std::size_t stopAt() const { return next_ - 1; }

private:
    std::u16string_view line_;
    std::size_t next_;
    char16_t stop_ = 0;
};

// These arrays have no terminating zero, so each view below is given its length explicitly.
constexpr char16_t SemicolonStop[] = {m::FullSemicolon};
constexpr char16_t SizeStop[] = {m::SizeSeparator};
constexpr char16_t StarStop[] = {u'*'};
constexpr char16_t HeightStops[] = {u'*', m::FullSemicolon};
constexpr std::u16string_view Semicolon(SemicolonStop, 1);
constexpr std::u16string_view Size(SizeStop, 1);
constexpr std::u16string_view Star(StarStop, 1);
constexpr std::u16string_view HeightEnds(HeightStops, 2);

void cutColor(CommandLine& c, std::size_t start)
{
    const auto line = c.text;
    // Filled for custom colours too, where it holds just the first character of "自作色"; customColor
    // tells which reading applies.
    c.fields[static_cast<std::size_t>(Field::Preset)] = oneCharacter(line, start);
    c.customColor = line.size() >= start + m::CustomColorWord.size() &&
                    line.substr(start, m::CustomColorWord.size()) == m::CustomColorWord;
    if (!c.customColor)
        return;
    // The "(" after the word is not examined.
    Scanner scan(line, start + m::CustomColorWord.size() + 1);
    // In "***文字色：自作色(1；2；3)***" the argument starts at 7 and the scan at 11, giving Red at 11,
    // Green at 13 and Blue at 15.
    c.fields[static_cast<std::size_t>(Field::Red)] = scan.next(Semicolon);
    c.fields[static_cast<std::size_t>(Field::Green)] = scan.next(Semicolon);
    c.fields[static_cast<std::size_t>(Field::Blue)] = scan.next(u")");
}

// The scans for "X" and for the end of the height start after the first "；",
// so an "X" or "*" in the file name does no harm.
void cutPicture(CommandLine& c, std::size_t start)
{
    Scanner scan(c.text, start);
    c.fields[static_cast<std::size_t>(Field::File)] = scan.next(Semicolon);
    c.fields[static_cast<std::size_t>(Field::Width)] = scan.next(Size);
    const auto height = scan.next(HeightEnds);
    c.fields[static_cast<std::size_t>(Field::Height)] = height;
    // A line whose height scan finds nothing counts as the plain variant.
    c.effect = height.found && scan.stop() == m::FullSemicolon;
    if (c.effect) {
        c.effectAt = scan.stopAt();   // "効果" after it is not examined
        // The "；" and the two characters of "効果" take three places: with the "；" at 21, the effect
        // number is at 24 and the Black character at 25.
        c.fields[static_cast<std::size_t>(Field::Effect)] = oneCharacter(c.text, c.effectAt + 3);
        c.fields[static_cast<std::size_t>(Field::Black)] = oneCharacter(c.text, c.effectAt + 4);
    }
}

void cutCharacter(CommandLine& c, std::size_t start)
{
    // The separators alternate, "；", "X", "；", "X", "*", so the position and the size are told
    // apart only by the order of these scans.
    Scanner scan(c.text, start);
    c.fields[static_cast<std::size_t>(Field::File)] = scan.next(Semicolon);
    c.fields[static_cast<std::size_t>(Field::X)] = scan.next(Size);
    c.fields[static_cast<std::size_t>(Field::Y)] = scan.next(Semicolon);
    c.fields[static_cast<std::size_t>(Field::Width)] = scan.next(Size);
    c.fields[static_cast<std::size_t>(Field::Height)] = scan.next(Star);
}

void cutFont(CommandLine& c, std::size_t start)
{
    Scanner scan(c.text, start);
    c.fields[static_cast<std::size_t>(Field::Name)] = scan.next(Semicolon);
    c.fields[static_cast<std::size_t>(Field::Size)] = scan.next(Semicolon);
    c.fields[static_cast<std::size_t>(Field::Style)] = scan.next(Star);
}

using F = Field;
// Static arrays, because commandFields() returns spans that point into them. A list names what a
// kind can have; a given line may leave some unfound, such as Effect on a plain picture.
constexpr Field TailOnly[] = {F::Tail};
constexpr Field QuickSaveOnFields[] = {F::Slot, F::Tail};
constexpr Field SlotOnly[] = {F::Slot};
constexpr Field CountOnly[] = {F::Count};
constexpr Field TargetOnly[] = {F::Target};
constexpr Field BranchFields[] = {F::Key, F::Target};
constexpr Field ColorFields[] = {F::Preset, F::Red, F::Green, F::Blue};
constexpr Field PictureFields[] = {F::File, F::Width, F::Height, F::Effect, F::Black};
constexpr Field CharacterFields[] = {F::File, F::X, F::Y, F::Width, F::Height};
constexpr Field FontFields[] = {F::Name, F::Size, F::Style};

} // namespace

std::u16string_view CommandLine::operator[](Field f) const
{
    const auto& s = span(f);
    // An unfound span may start past the end of the line, where substr would throw, so it is
    // answered here with an empty view.
    return s.found ? text.substr(s.offset, s.length) : std::u16string_view{};
}

bool CommandLine::tooShort() const
{
    // Kinds without a tail are never too short by this test, even when their other fields are
    // missing.
    return commandKindInfo(kind).tailStart != 0 && !span(Field::Tail).found;
}

CommandLine cutCommandLine(std::u16string_view line)
{
    return cutCommandLine(line, classifyLine(line));
}

// The given kind is not checked against the line; a kind that does not match its head would cut at
// the wrong places.
CommandLine cutCommandLine(std::u16string_view line, CommandKind kind)
{
    CommandLine c;
    c.kind = kind;
    c.text = line;
    const auto& info = commandKindInfo(kind);
    // A start of 0 in the table means no argument; subtracting one from it would wrap. Those kinds
    // reach the default case and never use start.
    const std::size_t start = info.argumentStart == 0 ? 0 : info.argumentStart - 1;
    if (info.tailStart != 0)
        c.fields[static_cast<std::size_t>(Field::Tail)] = toEnd(line, info.tailStart - 1);
    switch (kind) {
    // For QuickSaveOn the slot is at offset 12 and the Tail, already cut above, starts at 14; the
    // character between them is skipped unexamined.
    case CommandKind::QuickSaveOn:
    case CommandKind::QuickSaveOff: c.fields[static_cast<std::size_t>(Field::Slot)] = oneCharacter(line, start); break;
    case CommandKind::ChoiceCount: c.fields[static_cast<std::size_t>(Field::Count)] = oneCharacter(line, start); break;
    case CommandKind::PageMove: c.fields[static_cast<std::size_t>(Field::Target)] = toStar(line, start); break;
    case CommandKind::ChoiceBranch:
        // The key, then "->" (not examined), then the page.
        c.fields[static_cast<std::size_t>(Field::Key)] = oneCharacter(line, start);
        // In "***選択肢：1->12***" the key is at 7 and the arrow fills 8 and 9, so the page starts at
        // 10 and ends before the "*" at 12.
        c.fields[static_cast<std::size_t>(Field::Target)] = toStar(line, start + m::BranchArrow.size() + 1);
        break;
    case CommandKind::TextColor:
    case CommandKind::BackColor: cutColor(c, start); break;
    case CommandKind::BackgroundImage: cutPicture(c, start); break;
    case CommandKind::Character: cutCharacter(c, start); break;
    case CommandKind::Font: cutFont(c, start); break;
    default: break;
    }
    return c;
}

std::span<const Field> commandFields(CommandKind kind)
{
    switch (kind) {
    case CommandKind::ConditionStart:
    case CommandKind::Title:
    case CommandKind::SoundEffect:
    case CommandKind::TextSpeed:
    case CommandKind::Bgm:
    case CommandKind::DataSave:
    case CommandKind::DataLoad:
    case CommandKind::Calculation: return TailOnly;
    case CommandKind::QuickSaveOn: return QuickSaveOnFields;
    case CommandKind::QuickSaveOff: return SlotOnly;
    case CommandKind::ChoiceCount: return CountOnly;
    case CommandKind::PageMove: return TargetOnly;
    case CommandKind::ChoiceBranch: return BranchFields;
    case CommandKind::TextColor:
    case CommandKind::BackColor: return ColorFields;
    case CommandKind::BackgroundImage: return PictureFields;
    case CommandKind::Character: return CharacterFields;
    case CommandKind::Font: return FontFields;
    default: return {};
    }
}

// Conditions, text speed and calculations have a Tail too but are not quoted, so they give
// nothing. For pictures, characters and fonts the returned span may itself be unfound, so callers
// still need to look at found.
std::optional<FieldSpan> quotedField(const CommandLine& line)
{
    switch (line.kind) {
    case CommandKind::Title:
    case CommandKind::SoundEffect:
    case CommandKind::Bgm:
    case CommandKind::DataSave:
    case CommandKind::DataLoad:
    case CommandKind::QuickSaveOn:
        if (line.tooShort())
            return std::nullopt;
        return line.span(Field::Tail);
    case CommandKind::BackgroundImage:
    case CommandKind::Character: return line.span(Field::File);
    case CommandKind::Font: return line.span(Field::Name);
    default: return std::nullopt;
    }
}

bool isDecimalDigits(std::u16string_view text)
{
    if (text.empty())
        return false;
    // Full-width digits fail here. Length is not limited, so a passing text can still be too large
    // for an integer type.
    for (const char16_t c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

FieldSpan writtenArgument(std::u16string_view line, std::size_t start)
{
    if (start > line.size())
        return {line.size(), 0, true};
    // Unlike toEnd(), this drops the last three characters only when they are the closing mark:
    // the title argument "ABCD" without a close stays "ABCD" here, while toEnd() leaves "A". The
    // length test keeps the mark from overlapping the text before start.
    if (line.size() >= start + 3 && line.substr(line.size() - 3) == markup::Close)
        return {start, line.size() - 3 - start, true};
    return {start, line.size() - start, true};
}

} // namespace velmora
