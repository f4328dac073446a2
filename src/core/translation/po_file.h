#pragma once
// PO files on the disk: read whole (a regular file of bounded size) and
// written through an AtomicFile, so a failed write leaves the old file.
#include <filesystem>
#include <optional>
#include <string>

#include "core/diagnostic.h"
#include "core/translation/po_catalog.h"

namespace velmora::po {

// A PO file larger than this is refused before it is read.
inline constexpr std::uint64_t LargestFile = 256ull << 20;

struct LoadResult {
    std::optional<Catalog> catalog;
    bool missing = false;   // the file does not exist (a new catalog is to be made)
    Diagnostic error;       // when no catalog: line in the file (0 for none) and message
};

LoadResult loadCatalogFile(const std::filesystem::path& path);

// Empty on success, else why the file could not be written (the old file stays).
std::u16string saveCatalogFile(const std::filesystem::path& path, const Catalog& catalog);

} // namespace velmora::po
