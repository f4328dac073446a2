#pragma once
// Reading the PO file that build, check and strings name.
#include <optional>
#include <ostream>
#include <string>

#include "core/translation/po_catalog.h"

namespace velmora::cli {

// Reads the PO file; on a failure reports it (with its line) and returns
// nothing. A missing file is a failure too unless missingIsNew, when it
// gives *missing = true and nothing.
std::optional<po::Catalog> readTranslationReporting(const std::string& file, std::ostream& err,
                                                    bool missingIsNew = false, bool* missing = nullptr);

// "翻訳済み 12、要確認 3、未翻訳 4" for the messages the scenario has.
std::string countsText(int translated, int fuzzy, int untranslated);

} // namespace velmora::cli
