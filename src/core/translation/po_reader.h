#pragma once
// Reads a gettext PO file as msgfmt, msgmerge and PO editors write it: UTF-8
// (an ASCII file too), comments of every kind, strings over several lines,
// obsolete entries, plural forms. A file it cannot read gives the line and
// what is wrong, never a half-read catalog.
#include <optional>
#include <string>
#include <string_view>

#include "core/translation/po_catalog.h"

namespace velmora::po {

struct ReadResult {
    std::optional<Catalog> catalog;
    int errorLine = 0;            // from 1; 0 for the file as a whole
    std::u16string errorMessage;  // Japanese; empty on success
};

ReadResult readCatalog(std::string_view bytes);

} // namespace velmora::po
