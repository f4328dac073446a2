/*
 * Loads a PO file into a Catalog and saves one back, turning each failure into a message for the
 * user. Loading tells a missing file apart from one that cannot be read or parsed.
 */
#include "core/translation/po_file.h"

#include <system_error>

#include "core/files/atomic_file.h"
#include "core/files/bounded_read.h"
#include "core/translation/po_reader.h"
#include "core/translation/po_writer.h"

namespace velmora::po {

LoadResult loadCatalogFile(const std::filesystem::path& path)
{
    LoadResult result;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link is not reported as missing. Other
    // errors yield a different type and fall through to the read, which supplies the reason.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) {
        result.missing = true;
        result.error.message = u"PO ファイルがありません。";
        return result;
    }
    ReadFailure failure;
    const auto bytes = readBoundedFile(path, LargestFile, &failure);
    if (!bytes) {
        result.error.message = u"PO ファイルを読めませんでした（" + readFailureReason(failure) + u"）。";
        return result;
    }
    auto read = readCatalog(*bytes);
    if (!read.catalog) {
        result.error.line = read.errorLine;
        result.error.message = u"PO ファイルとして読めません：" + read.errorMessage;
        return result;
    }
    result.catalog = std::move(read.catalog);
    return result;
}

std::u16string saveCatalogFile(const std::filesystem::path& path, const Catalog& catalog)
{
    AtomicFile file(path);
    if (!file.open())
        return u"PO ファイルを作れませんでした（" + file.reason() + u"）。元のファイルはそのままです。";
    file.write(writeCatalog(catalog));
    // The outcome is taken from commit.
    if (!file.commit())
        return u"PO ファイルを書き込めませんでした（" + file.reason() + u"）。元のファイルはそのままです。";
    return {};
}

} // namespace velmora::po
