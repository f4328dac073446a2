#pragma once
// The Document keeps page text with CR LF line breaks and counts both units;
// the editor widget shows one line break character. These convert text and
// positions at that boundary. Lone CR or LF characters count as one unit on
// both sides.
#include <QString>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace velmora {

// Document text -> the text to show in the editor widget (CR LF -> LF).
QString toEditorText(std::u16string_view documentText);
// The editor widget's text -> document text (every line break -> CR LF).
std::u16string fromEditorText(const QString& editorText);
// What the widget holds, with its paragraph breaks as LF and nothing else
// altered (QPlainTextEdit::toPlainText would also turn no-break spaces into
// spaces).
QString editorRawText(const QPlainTextEdit& editor);

// A document position (UTF-16 units of documentText) -> widget position.
int toEditorPosition(std::u16string_view documentText, std::size_t position);
// A widget position -> the document position, within documentText.
std::size_t toDocumentPosition(std::u16string_view documentText, int editorPosition);

} // namespace velmora
