#pragma once
// The text that the simple items of the command menu insert into the editor:
// one or more whole command lines, each ending in CR LF. Arguments are written
// exactly as the author typed them; nothing is trimmed or checked here.
#include <string>
#include <string_view>

namespace velmora::insertion {

// A fixed command line with its CR LF, e.g. fixedLine(markup::Pause).
std::u16string fixedLine(std::u16string_view command);

// Page move dialog (Form6). mode 2 writes the pause line first; any other mode
// writes the page move alone.
enum class PageMoveMode { PageMove = 1, PauseAndPageMove = 2 };
std::u16string pageMoveText(PageMoveMode mode, std::u16string_view page);
inline std::u16string pageMoveText(std::u16string_view page) { return pageMoveText(PageMoveMode::PageMove, page); }

// Text speed dialog (Form3).
std::u16string textSpeedText(std::u16string_view speed);

// Choice count dialog (Form7). What 決定 does with the typed count.
enum class ChoiceCountCheck { Empty, OutOfRange, Accepted };
ChoiceCountCheck checkChoiceCount(std::u16string_view countText);
// The choices line with the count as typed, then one branch line with "?" as
// page for each i from 1 while i is not above the count's value. Empty when
// the count is not accepted.
std::u16string choiceLines(std::u16string_view countText);

// Save data dialog (Form9): mode 2 loads, any other mode saves.
enum class SaveDataMode { Save = 1, Load = 2 };
std::u16string saveDataText(SaveDataMode mode, std::u16string_view name);

// Calculation dialog (Form11); an empty formula is written too.
std::u16string calculationText(std::u16string_view formula);

// One-line input dialog (Form13): mode 2 is quick save off (the slot follows
// the head directly), any other mode the title.
enum class LineInputMode { Title = 1, QuickSaveOff = 2 };
std::u16string lineInputText(LineInputMode mode, std::u16string_view text);

// Quick save on dialog (Form14).
std::u16string quickSaveOnText(std::u16string_view slot, std::u16string_view name);

// Sound items: the file name without its folder.
std::u16string soundEffectText(std::u16string_view fileName);
std::u16string bgmText(std::u16string_view fileName);

} // namespace velmora::insertion
