#pragma once
// build --translation: the page texts in the PO file's language.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velmora::cli {

// The page texts with every active translation of poFile in place, the
// counts on err. On a failure (the PO file unreadable, a translation the
// script cannot take) reports every fault with its page, line and
// character and returns nothing.
std::optional<std::vector<std::u16string>> translatedPagesReporting(const std::vector<std::u16string>& pageTexts,
                                                                    const std::string& poFile, std::ostream& err);

} // namespace velmora::cli
