#pragma once
// What stands at a path, and the Japanese words for what the system said
// about it. Messages of the core, the command line and the editor name the
// reason with these, never with the system's own (English) texts.
#include <filesystem>
#include <string>

namespace velmora {

enum class FileKind { Missing, Regular, Folder, Fifo, Device, Socket, Other };

// The kind of what path names, links followed; Missing when nothing is there
// (or it cannot be looked at).
FileKind fileKindOf(const std::filesystem::path& path);

// "フォルダー", "名前付きパイプ (FIFO)", "デバイス", "ソケット", "特殊なファイル";
// "ファイル" for a regular one, "何もない場所" for Missing.
std::u16string fileKindName(FileKind kind);

// Why a file could not be read: "ファイルがありません", "読み取りの権限がありません" ...
// Any other number is named by its symbol ("入出力のエラー (EIO)").
std::u16string readFailureWords(int errorNumber);
// Why a file could not be written: "ディスクに空きがありません" ...
std::u16string writeFailureWords(int errorNumber);

} // namespace velmora
