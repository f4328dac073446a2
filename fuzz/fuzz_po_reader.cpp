// Feeds arbitrary bytes to the PO reader. Whatever it accepts must write out
// as a catalog that reads back to the same messages and writes back to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/translation/po_reader.h"
#include "core/translation/po_writer.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void forgetLines(velmora::po::Catalog& catalog)
{
    if (catalog.header)
        catalog.header->fileLine = 0;
    for (auto& entry : catalog.entries)
        entry.fileLine = 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto first = po::readCatalog(bytes);
    if (!first.catalog) {
        require(!first.errorMessage.empty());
        return 0;
    }
    const std::string written = po::writeCatalog(*first.catalog);
    auto second = po::readCatalog(written);
    require(second.catalog.has_value());
    forgetLines(*first.catalog);
    forgetLines(*second.catalog);
    require(*second.catalog == *first.catalog);
    require(po::writeCatalog(*second.catalog) == written);
    return 0;
}
