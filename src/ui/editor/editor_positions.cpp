/*
 * Translates page text and caret offsets between the document's two-unit line breaks and the
 * editor's single one. Both position functions walk the document text from its start and ask
 * crlfAt where a pair begins, so their cost grows with the position.
 */
#include "ui/editor/editor_positions.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "ui/app/qt_text.h"

namespace velmora {

namespace {

bool crlfAt(std::u16string_view text, std::size_t i)
{
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
}

} // namespace

QString toEditorText(std::u16string_view documentText)
{
    QString text = toQString(documentText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::u16string fromEditorText(const QString& editorText)
{
    std::u16string text;
    text.reserve(static_cast<std::size_t>(editorText.size()) + 64);
    for (QChar c : editorText) {
        if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            text += u"\r\n";
        else
            text += static_cast<char16_t>(c.unicode());
    }
    return text;
}

QString editorRawText(const QPlainTextEdit& editor)
{
    QString text = editor.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

int toEditorPosition(std::u16string_view documentText, std::size_t position)
{
    position = std::min(position, documentText.size());
    int units = 0;
    for (std::size_t i = 0; i < position; ++i) {
        // The CR of a pair is skipped and its LF counted: in "a\r\nb", position 3 gives 2, while
        // position 2, inside the pair, gives 1, the same as position 1.
        if (!crlfAt(documentText, i))
            ++units;
    }
    return units;
}

std::size_t toDocumentPosition(std::u16string_view documentText, int editorPosition)
{
    std::size_t i = 0;
    // A pair is stepped over whole, so the result never falls between CR and LF. A negative
    // position gives 0, one past the end gives the text's size.
    for (int units = 0; i < documentText.size() && units < editorPosition; ++units)
        i += crlfAt(documentText, i) ? 2 : 1;
    return i;
}

} // namespace velmora
