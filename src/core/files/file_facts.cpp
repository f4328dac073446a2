/*
 * Classifies what stands at a path and words errno values in Japanese. The two failure functions
 * work in layers: each first tries the numbers that mean something particular when reading or when
 * writing, then the table both share, and last a sentence with the bare number. No state is kept
 * between calls.
 */
#include "core/files/file_facts.h"

#include <cerrno>
#include <system_error>

#include "core/text/text.h"

namespace velmora {

namespace {

// The words for system errors both directions share; empty for the ones
// each direction words on its own.
std::u16string commonWords(int number)
{
    // An empty result means the number has no shared words, and the callers test for exactly that.
    // A case added here shows up in both directions unless a direction handles the number itself.
    switch (number) {
    case EISDIR: return u"ファイルではなくフォルダーです";
    case ENOTDIR: return u"途中の名前がフォルダーではありません";
    case ENAMETOOLONG: return u"名前が長すぎます";
    case ELOOP: return u"シンボリックリンクが循環しています";
    case ENOMEM: return u"メモリが足りません";
    case EMFILE:
    case ENFILE: return u"開いているファイルが多すぎます";
    case EIO: return u"入出力のエラーです (EIO)";
    case EBUSY: return u"ほかのプログラムが使用中です";
    case ETXTBSY: return u"実行中のファイルです";
    case EINTR: return u"処理が中断されました";
    case EFBIG: return u"ファイルが大きすぎます";
    default: return {};
    }
}

std::u16string otherWords(int number)
{
    // The number is printed as it is, so 999 ends in "(番号 999)".
    return u"システムのエラー (番号 " + decimal(number) + u")";
}

} // namespace

FileKind fileKindOf(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // status() follows links, so a link whose target is gone comes out as Missing, as does a path
    // whose lookup fails. The error_code form keeps such failures from throwing.
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status))
        return FileKind::Missing;
    switch (status.type()) {
    case fs::file_type::regular: return FileKind::Regular;
    case fs::file_type::directory: return FileKind::Folder;
    case fs::file_type::fifo: return FileKind::Fifo;
    case fs::file_type::block:
    case fs::file_type::character: return FileKind::Device;
    case fs::file_type::socket: return FileKind::Socket;
    default: return FileKind::Other;
    }
}

std::u16string fileKindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Missing: return u"何もない場所";
    case FileKind::Regular: return u"ファイル";
    case FileKind::Folder: return u"フォルダー";
    case FileKind::Fifo: return u"名前付きパイプ (FIFO)";
    case FileKind::Device: return u"デバイス";
    case FileKind::Socket: return u"ソケット";
    case FileKind::Other: break;
    }
    // Stands after the switch, without a default case, so that a value outside the enumerators
    // also gets words.
    return u"特殊なファイル";
}

std::u16string readFailureWords(int number)
{
    switch (number) {
    case ENOENT: return u"ファイルがありません";
    case EACCES:
    case EPERM: return u"読み取りの権限がありません";
    default: break;
    }
    // Reached only by numbers not handled above: EISDIR, for one, takes the shared words here,
    // while writeFailureWords() has its own for it.
    auto words = commonWords(number);
    return words.empty() ? otherWords(number) : words;
}

std::u16string writeFailureWords(int number)
{
    switch (number) {
    case ENOENT: return u"保存先のフォルダーがありません";
    // Answers before the shared table can, because for a save a path component that is no folder
    // means the same to the user as a missing one.
    case ENOTDIR: return u"保存先のフォルダーがありません";
    case EACCES:
    case EPERM: return u"書き込みの権限がありません";
    case EROFS: return u"読み取り専用のディスクです";
    case ENOSPC: return u"ディスクに空きがありません";
#ifdef EDQUOT
    case EDQUOT: return u"ディスクの使用量の上限に達しました";
#endif
    case EISDIR: return u"同じ名前のフォルダーがあります";
    case EEXIST: return u"同じ名前のファイルがあります";
    case EXDEV: return u"保存先が別のディスクにあります";
    // The process's limit on file sizes (ulimit -f) or the file system's own.
    case EFBIG: return u"ファイルが大きすぎます (ファイルの大きさの上限に達しました)";
    default: break;
    }
    auto words = commonWords(number);
    return words.empty() ? otherWords(number) : words;
}

} // namespace velmora
