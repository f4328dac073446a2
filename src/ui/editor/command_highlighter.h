#pragma once
// Colours the command lines of the editor: a recognised command line in one
// colour, its head and separators set apart from its arguments; a line that
// begins with "***" but is no command in a muted colour. The spans of the
// checker's errors and warnings get a wavy underline, and resting the mouse
// on one shows its message. Colours follow the editor's palette, light or dark.
#include <QPalette>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <vector>

#include "core/diagnostic.h"

class QPlainTextEdit;

namespace velmora {

struct CommandFormats {
    QTextCharFormat head;        // "***" and the command word
    QTextCharFormat separator;   // "：", "；", "X", "->" and the closing "***"
    QTextCharFormat argument;    // everything else on a command line
    QTextCharFormat unknown;     // a "***" line that matches no head
    QColor errorUnderline;
    QColor warningUnderline;
};

// The formats for a palette whose base colour is dark or light.
CommandFormats commandFormats(bool darkBase);
// The formats for a palette: the set for its base's lightness, with any
// colour that would stand out from the base by less than a contrast of 4.5
// to 1 (a high-contrast palette's own colours, say) replaced by the
// palette's text colour; bold, italics and underlines still tell them apart.
CommandFormats commandFormats(const QPalette& palette);
// The contrast ratio of two colours as WCAG reckons it, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

class CommandHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // Colours editor's document and shows the messages as tool tips there.
    explicit CommandHighlighter(QPlainTextEdit* editor);

    // The findings of the page shown in the editor (line from 1 = block + 1).
    void setDiagnostics(std::vector<Diagnostic> diagnostics);
    const CommandFormats& formats() const { return formats_; }
    // The message at a place of the editor's text (block from 0, position in
    // it from 0); empty when no error or warning covers it.
    QString messageAt(int block, int position) const;

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void underline(int block, int length);

    QPlainTextEdit* editor_;
    CommandFormats formats_;
    std::vector<Diagnostic> diagnostics_;
};

} // namespace velmora
