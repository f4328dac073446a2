#pragma once
// The file menu's "HSP用スクリプトの生成(&H)": asks for the script file
// (proposing the scenario's name with ".as" in its folder), adds ".as" when
// the name does not end in it exactly, confirms replacing a file, and writes
// the script. The picker's second row, 「HSP 3 スクリプト (*.hsp)」, writes
// the HSP 3 script instead (".hsp" in place of ".as"); the row chosen is
// remembered for the scenario file, and offered first next time. The script replaces an existing one only when it was written
// whole. Afterwards the author stays on the page and line they were at, and
// note gets one line naming the script, the pages and the time taken; after
// a failure the author is told the page, line and command line, and that
// line is selected.
#include <QString>
#include <functional>

class QWidget;

namespace velmora {

class Document;
class DocumentMirror;
class UiServices;

void generateScript(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner,
                    const std::function<void(const QString&)>& note = {});

} // namespace velmora
