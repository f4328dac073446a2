#pragma once
// The command markup shared by the insertion side and the generator: the
// heads by which the kinds of command line are recognised, the fixed command
// lines and the beginnings that the insertion side writes.
#include <string_view>

namespace velmora::markup {

// A line is a command line when its first three characters are this mark.
inline constexpr std::u16string_view Mark = u"***";
inline constexpr std::u16string_view Close = u"***";
inline constexpr std::u16string_view LineEnd = u"\r\n";

// Heads. For the five fixed commands the head is the whole line.
inline constexpr std::u16string_view ConditionEnd = u"***条件終了***";
inline constexpr std::u16string_view ConditionStartHead = u"***条件開始";
inline constexpr std::u16string_view StopMusic = u"***演奏中止***";
inline constexpr std::u16string_view PseudoPageBreak = u"***擬似改ページ***";
inline constexpr std::u16string_view Pause = u"***一時停止***";
inline constexpr std::u16string_view TitleHead = u"***タイトル";
inline constexpr std::u16string_view EndOfGame = u"***終了***";
inline constexpr std::u16string_view TextColorHead = u"***文字色";
inline constexpr std::u16string_view BackColorHead = u"***背景色";
inline constexpr std::u16string_view SoundEffectHead = u"***効果音";
inline constexpr std::u16string_view BackgroundImageHead = u"***背景画像";
inline constexpr std::u16string_view TextSpeedHead = u"***文章表示速度";
inline constexpr std::u16string_view FontHead = u"***フォント";
inline constexpr std::u16string_view BgmHead = u"***BGM";
inline constexpr std::u16string_view CharacterHead = u"***キャラクター";
inline constexpr std::u16string_view PageMoveHead = u"***ページ移動";
inline constexpr std::u16string_view ChoiceCountHead = u"***選択肢X";
inline constexpr std::u16string_view ChoiceBranchHead = u"***選択肢：";
inline constexpr std::u16string_view DataSaveHead = u"***セーブ：";
inline constexpr std::u16string_view DataLoadHead = u"***ロード：";
inline constexpr std::u16string_view QuickSaveOnHead = u"***クイックセーブON";
inline constexpr std::u16string_view QuickSaveOffHead = u"***クイックセーブOFF";
inline constexpr std::u16string_view CalculationHead = u"***計算：";

// Beginnings written by the insertion side (head plus its "：" where the head
// stops before it).
inline constexpr std::u16string_view PageMoveStart = u"***ページ移動：";
inline constexpr std::u16string_view ChoiceCountStart = u"***選択肢X";
inline constexpr std::u16string_view ChoiceBranchStart = u"***選択肢：";
inline constexpr std::u16string_view ConditionStart = u"***条件開始：";
inline constexpr std::u16string_view TextSpeedStart = u"***文章表示速度：";
inline constexpr std::u16string_view TitleStart = u"***タイトル：";
inline constexpr std::u16string_view SoundEffectStart = u"***効果音：";
inline constexpr std::u16string_view BgmStart = u"***BGM：";
inline constexpr std::u16string_view DataSaveStart = u"***セーブ：";
inline constexpr std::u16string_view DataLoadStart = u"***ロード：";
inline constexpr std::u16string_view QuickSaveOnStart = u"***クイックセーブON";
inline constexpr std::u16string_view QuickSaveOffStart = u"***クイックセーブOFF";
inline constexpr std::u16string_view CalculationStart = u"***計算：";
inline constexpr std::u16string_view TextColorStart = u"***文字色：";
inline constexpr std::u16string_view BackColorStart = u"***背景色：";
inline constexpr std::u16string_view BackgroundImageStart = u"***背景画像：";
inline constexpr std::u16string_view CharacterStart = u"***キャラクター：";
inline constexpr std::u16string_view FontStart = u"***フォント：";

// Separators inside arguments.
inline constexpr char16_t FullColon = u'：';       // U+FF1A
inline constexpr char16_t FullSemicolon = u'；';   // U+FF1B
inline constexpr char16_t SizeSeparator = u'X';
inline constexpr std::u16string_view BranchArrow = u"->";
inline constexpr std::u16string_view CustomColorWord = u"自作色";
inline constexpr std::u16string_view EffectWord = u"効果";

inline bool isCommandLine(std::u16string_view line) { return line.substr(0, 3) == Mark; }

} // namespace velmora::markup
