#pragma once
// The file menu's "HSP用スクリプトの生成(&H)": asks for the script file, adds
// ".as" when the name does not end in it exactly, confirms replacing a file,
// and writes the script. The script replaces an existing one only when it was
// written whole. Afterwards the last page is current with its last line
// selected; after a failure the author is told the page, line and command
// line, and that line is selected.
class QWidget;

namespace velmora {

class Document;
class DocumentMirror;
class UiServices;

void generateScript(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner);

} // namespace velmora
