#pragma once
// The command grammar: every kind of page line with its head, its name and
// where its arguments start, and the recognition of a line's kind. This is
// the only table of heads; the generator's dispatch, the checker, the
// statistics and the editor's colouring all read it.
#include <array>
#include <cstddef>
#include <string_view>

namespace velmora {

enum class CommandKind {
    Text,             // not a command line (also the empty line)
    Unknown,          // begins with "***" but matches no head: produces nothing
    ConditionEnd,
    ConditionStart,
    StopMusic,
    PseudoPageBreak,
    Pause,
    Title,
    EndOfGame,
    TextColor,
    BackColor,
    SoundEffect,
    BackgroundImage,
    TextSpeed,
    Font,
    Bgm,
    Character,
    PageMove,
    ChoiceCount,
    ChoiceBranch,
    DataSave,
    DataLoad,
    QuickSaveOn,
    QuickSaveOff,
    Calculation,
};

inline constexpr std::size_t CommandKindCount = static_cast<std::size_t>(CommandKind::Calculation) + 1;

struct CommandKindInfo {
    CommandKind kind;
    std::u16string_view head;   // the recognising head; empty for Text and Unknown
    std::u16string_view name;   // Japanese name for lists and messages
    bool fixed;                 // the head is the whole command (no argument)
    // Position (from 1, in UTF-16 code units) of the first character the
    // translator reads as an argument; 0 for lines without one.
    std::size_t argumentStart;
    // Where the argument that runs to the closing mark starts (its last three
    // characters are dropped unseen); 0 when the kind has no such argument.
    std::size_t tailStart;

    // The shortest line whose tail can be cut; a shorter one stops the
    // generation. 0 when every line of the kind can be cut.
    constexpr std::size_t shortestCuttable() const { return tailStart == 0 ? 0 : tailStart + 2; }
};

// One entry per kind, indexed by the kind's value.
const std::array<CommandKindInfo, CommandKindCount>& commandKinds();
inline const CommandKindInfo& commandKindInfo(CommandKind kind)
{
    return commandKinds()[static_cast<std::size_t>(kind)];
}

// The kind of one page line (without its line end): Text unless it begins
// with "***", then the kind whose head it begins with, or Unknown.
CommandKind classifyLine(std::u16string_view line);

} // namespace velmora
