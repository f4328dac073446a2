/*
 * Loads a PO catalog for the commands that use one and words its line counts.
 */
#include "cli/translation_input.h"

#include "cli/messages.h"
#include "core/text/path_utf8.h"
#include "core/translation/po_file.h"

namespace velmora::cli {

std::optional<po::Catalog> readTranslationReporting(const std::string& file, std::ostream& err, bool missingIsNew,
                                                    bool* missing)
{
    auto loaded = po::loadCatalogFile(pathFromUtf8(file));
    // Tested before the general failure, so a missing file that the caller accepts prints nothing.
    // *missing is only ever set to true here; the caller must start it at false.
    if (loaded.missing && missingIsNew) {
        if (missing)
            *missing = true;
        return std::nullopt;
    }
    if (!loaded.catalog)
        reportDiagnostic(err, file, loaded.error);
    return std::move(loaded.catalog);
}

std::string countsText(int translated, int fuzzy, int untranslated)
{
    return "翻訳済み " + std::to_string(translated) + "、要確認 " + std::to_string(fuzzy) + "、未翻訳 " +
           std::to_string(untranslated);
}

} // namespace velmora::cli
