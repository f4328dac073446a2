#pragma once
// Before a scenario file or a script is written: tells the author about
// characters that cannot be written and offers to replace the ones that have
// a usual replacement. Shared by the save commands and script generation.
#include "core/checking/scenario_text_check.h"

class QWidget;

namespace velmora {

class Document;
class DocumentMirror;
class UiServices;

enum class WriteKind { ScenarioFile, Script };

// True when writing may go on: nothing stood in the way, or the author agreed
// to the replacements, which are then made in the Document (the current page
// stays current and the scenario counts as changed). False, with nothing
// changed, when a character has no replacement (the author is told which, on
// which pages and lines) or the author cancelled.
bool settleUnwritableText(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner,
                          WriteKind kind);

} // namespace velmora
