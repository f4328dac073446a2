#pragma once
// Writes a PO catalog the way gettext's own tools lay one out: the header,
// then each message with its comments, references, flags and previous
// source; obsolete messages as "#~" lines. UTF-8, LF line ends.
#include <string>

#include "core/translation/po_catalog.h"

namespace velmora::po {

std::string writeCatalog(const Catalog& catalog);

} // namespace velmora::po
