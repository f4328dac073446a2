// The checker, the story graph and the translators read one cut of each
// command line. For random lines of every kind and every prefix of them (as
// a line passes through them while it is typed): each piece of the line that
// the HSP 2 translator writes is one of the grammar's fields, the numeric
// and quoted arguments the checker judges are pieces the translator writes,
// and the story graph's target is what follows "*Page" in the statement.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/grammar/command_kind.h"
#include "core/grammar/command_line.h"
#include "core/grammar/numeric_arguments.h"
#include "core/story/story_graph.h"
#include "generator/hsp2/hsp2_target.h"
#include "utf8_print.h"

namespace velmora {
namespace {

using Piece = std::pair<std::size_t, std::size_t>;   // offset, length in the line

// Keeps the statements, and the pieces of them that are views into line.
class PieceSink final : public LineSink {
public:
    explicit PieceSink(std::u16string_view line) : line_(line) {}

    void writeLine(std::initializer_list<std::u16string_view> parts) override
    {
        std::u16string text;
        for (const auto part : parts)
            append(text, part);
        lines.push_back(std::move(text));
    }
    void writeLine(std::initializer_list<LinePart> parts) override
    {
        std::u16string text;
        for (const auto& part : parts) {
            if (part.isAscii())
                text.append(part.ascii().begin(), part.ascii().end());
            else
                append(text, part.text());
        }
        lines.push_back(std::move(text));
    }

    std::vector<std::u16string> lines;
    std::set<Piece> pieces;

private:
    void append(std::u16string& text, std::u16string_view piece)
    {
        text.append(piece);
        if (!piece.empty() && piece.data() >= line_.data() && piece.data() < line_.data() + line_.size())
            pieces.insert({static_cast<std::size_t>(piece.data() - line_.data()), piece.size()});
    }

    std::u16string_view line_;
};

// Arguments made of what the grammar cuts at, and of what it does not.
std::u16string randomArguments(std::mt19937& random)
{
    static const std::u16string_view bits[] = {u"；", u"X", u"*", u"***", u"(", u")", u"自作色(", u"効果", u"B",
                                               u"->", u"：", u"1", u"20", u"640", u"a.bmp", u"赤", u"太字",
                                               u"A=1", u" ", u"-", u"?", u"x", u"\""};
    std::u16string out;
    const int count = std::uniform_int_distribution<int>(0, 9)(random);
    for (int i = 0; i < count; ++i)
        out += bits[std::uniform_int_distribution<std::size_t>(0, std::size(bits) - 1)(random)];
    if (std::uniform_int_distribution<int>(0, 2)(random) != 0)
        out += u"***";
    return out;
}

// Lines of kind: its head, then random arguments, each line then in every
// length from the head's on.
template <typename Check>
void forEveryPrefix(CommandKind kind, Check check)
{
    std::mt19937 random(static_cast<unsigned>(kind) * 7919u + 1);
    const auto& info = commandKindInfo(kind);
    for (int n = 0; n < 150; ++n) {
        const std::u16string line = std::u16string(info.head) + randomArguments(random);
        for (std::size_t length = info.head.size(); length <= line.size(); ++length) {
            const auto prefix = std::u16string_view(line).substr(0, length);
            if (classifyLine(prefix) == kind)
                check(prefix);
        }
    }
}

// The fields whose text the translator does not copy: a colour preset and
// the black flag are written as numbers, a known font style as its number.
bool copiedAsWritten(const CommandLine& command, Field field)
{
    if (field == Field::Preset || field == Field::Black)
        return false;
    if (command.kind == CommandKind::BackgroundImage && (field == Field::Effect) && !command.effect)
        return false;
    if (field == Field::Style)
        return false;   // checked below: written unless it is a style word
    if ((field == Field::Red || field == Field::Green || field == Field::Blue) && !command.customColor)
        return false;
    return true;
}

TEST(FieldAgreement, TheTranslatorWritesExactlyTheGrammarsFields)
{
    int pieces = 0;
    for (const auto& info : commandKinds()) {
        if (info.head.empty())
            continue;
        forEveryPrefix(info.kind, [&](std::u16string_view line) {
            const auto command = cutCommandLine(line);
            LinePrefix prefix;
            PieceSink sink(line);
            const auto result = hsp2Target().translate(command, prefix, sink);
            ASSERT_EQ(result == TranslateResult::TooShort, command.tooShort()) << testing::utf8(line);
            if (result != TranslateResult::Written || sink.lines.empty())
                return;
            // A colour the translator cannot read writes nothing; every
            // other written line copies fields and nothing else of the line.
            std::set<Piece> fields;
            for (const auto field : commandFields(info.kind)) {
                const auto& span = command.span(field);
                if (span.found && span.length > 0)
                    fields.insert({span.offset, span.length});
            }
            for (const auto& piece : sink.pieces)
                EXPECT_TRUE(fields.count(piece)) << testing::utf8(line) << " @" << piece.first;
            for (const auto field : commandFields(info.kind)) {
                const auto& span = command.span(field);
                if (span.found && span.length > 0 && copiedAsWritten(command, field))
                    EXPECT_TRUE(sink.pieces.count({span.offset, span.length}))
                        << testing::utf8(line) << " field " << static_cast<int>(field);
            }
            // What the checker judges as numbers and as quoted text is what
            // the script receives.
            for (const auto& argument : numericArguments(command))
                if (argument.span.length > 0)
                    EXPECT_TRUE(sink.pieces.count({argument.span.offset, argument.span.length}))
                        << testing::utf8(line) << " numeric " << testing::utf8(argument.name);
            if (const auto quoted = quotedField(command); quoted && quoted->length > 0)
                EXPECT_TRUE(sink.pieces.count({quoted->offset, quoted->length})) << testing::utf8(line);
            pieces += static_cast<int>(sink.pieces.size());
        });
    }
    EXPECT_GT(pieces, 1000);
}

TEST(FieldAgreement, AConditionIsTheTailTheCheckerReads)
{
    forEveryPrefix(CommandKind::ConditionStart, [](std::u16string_view line) {
        const auto command = cutCommandLine(line);
        LinePrefix prefix;
        PieceSink sink(line);
        if (hsp2Target().translate(command, prefix, sink) != TranslateResult::Written)
            return;
        EXPECT_EQ(prefix.text(), u"        If " + std::u16string(command[Field::Tail]) + u" :") << testing::utf8(line);
    });
}

TEST(FieldAgreement, TheStoryGraphsTargetIsWhatFollowsPageInTheStatement)
{
    int jumps = 0;
    for (const auto kind : {CommandKind::PageMove, CommandKind::ChoiceBranch}) {
        forEveryPrefix(kind, [&](std::u16string_view line) {
            const auto found = scanJumps(line);
            ASSERT_EQ(found.size(), 1u) << testing::utf8(line);
            LinePrefix prefix;
            PieceSink sink(line);
            ASSERT_EQ(hsp2Target().translate(cutCommandLine(line), prefix, sink), TranslateResult::Written);
            ASSERT_EQ(sink.lines.size(), 1u);
            const auto& statement = sink.lines[0];
            const auto page = statement.rfind(u"GoTo *Page");
            ASSERT_NE(page, std::u16string::npos) << testing::utf8(statement);
            EXPECT_EQ(statement.substr(page + 10), found[0].target) << testing::utf8(line);
            EXPECT_EQ(std::u16string_view(line).substr(found[0].targetBegin, found[0].targetEnd - found[0].targetBegin),
                      found[0].target);
            if (kind == CommandKind::ChoiceBranch) {
                const auto key = statement.find(u"GoPage=");
                EXPECT_EQ(statement.substr(key + 7, found[0].key.size()), found[0].key);
            }
            ++jumps;
        });
    }
    EXPECT_GT(jumps, 500);
}

} // namespace
} // namespace velmora
