#pragma once
// Classifies page lines by their head, as the generator does: a line is a
// command line when it begins with "***", and its kind is the one head that
// its first characters equal. Shared by the checker, the statistics and the
// editor's colouring.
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
    // Where an argument runs to length - 3: the shortest line that can be cut
    // (0 when the kind has no such argument).
    int shortestCuttable;
};

// One entry per kind, indexed by the kind's value.
const std::array<CommandKindInfo, CommandKindCount>& commandKinds();
inline const CommandKindInfo& commandKindInfo(CommandKind kind)
{
    return commandKinds()[static_cast<std::size_t>(kind)];
}

// The kind of one page line (without its line end).
CommandKind classifyLine(std::u16string_view line);

} // namespace velmora
