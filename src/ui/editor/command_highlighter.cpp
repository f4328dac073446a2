/*
 * Colours command lines in the editor, underlines the findings on them and shows their messages as
 * tooltips. Qt calls highlightBlock() for each changed block; it classifies the line, colours
 * head, separators and arguments, and then lets underline() add waves on top. setDiagnostics()
 * replaces the shared list of findings that underline() and messageAt() read, and recolours just
 * the affected lines. eventFilter() answers tooltip requests and rebuilds the colours when the
 * palette changes.
 */
#include "ui/editor/command_highlighter.h"

#include <algorithm>
#include <cmath>

#include <QHelpEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <map>
#include <QPlainTextEdit>
#include <QToolTip>

#include "core/grammar/command_kind.h"
#include "core/grammar/command_line.h"
#include "core/grammar/command_markup.h"
#include "ui/app/qt_text.h"

namespace velmora {

namespace {

QTextCharFormat coloured(const QColor& colour, bool bold = false)
{
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(QFont::Bold);
    return format;
}

// Used for both the waves and the tooltips, so a note gets neither.
bool underlined(const Diagnostic& d) { return d.severity != Severity::Note; }

// The separators of a command line after its head: "：", "；", the "X" of the
// picture commands, the "->" of a branch, and the closing "***".
void markSeparators(const std::u16string& line, CommandKind kind, std::size_t from, std::vector<bool>& mark)
{
    // Only these two kinds carry a size, so elsewhere the size separator is ordinary argument
    // text.
    const bool sizes = kind == CommandKind::BackgroundImage || kind == CommandKind::Character;
    // Set at the first full-width semicolon. In "BOX.bmp；640X480" the X of the file name stays an
    // argument and the one between the numbers is marked.
    bool pastFile = false;
    for (std::size_t i = from; i < line.size(); ++i) {
        const char16_t c = line[i];
        if (c == markup::FullColon || c == markup::FullSemicolon) {
            mark[i] = true;
            pastFile = pastFile || c == markup::FullSemicolon;
        } else if (sizes && pastFile && c == markup::SizeSeparator) {
            mark[i] = true;
        }
    }
    if (kind == CommandKind::ChoiceBranch) {
        // The arrow stands between the key and the target, where the grammar cuts them.
        const auto arrow = cutCommandLine(line, kind).span(Field::Key).offset + 1;
        // The length is tested first because substr() throws when the start lies beyond the end of
        // the line.
        if (line.size() >= arrow + markup::BranchArrow.size() &&
            std::u16string_view(line).substr(arrow, markup::BranchArrow.size()) == markup::BranchArrow)
            mark[arrow] = mark[arrow + 1] = true;
    }
    // Requires three characters beyond the head, so characters of the head are never taken for the
    // closing mark.
    if (line.size() >= from + 3 && line.compare(line.size() - 3, 3, markup::Close) == 0)
        mark[line.size() - 3] = mark[line.size() - 2] = mark[line.size() - 1] = true;
}

} // namespace

// Two fixed sets of colours, lighter ones for a dark base and darker ones for a light base. They
// are a starting point; the palette overload replaces those that do not stand out enough.
CommandFormats commandFormats(bool darkBase)
{
    CommandFormats f;
    if (darkBase) {
        f.head = coloured(QColor(0x7f, 0xc8, 0xff), true);
        f.separator = coloured(QColor(0xff, 0xb8, 0x6c), true);
        f.argument = coloured(QColor(0x9f, 0xe0, 0xa8));
        f.unknown = coloured(QColor(0xa0, 0xa0, 0xa0));
        f.errorUnderline = QColor(0xff, 0x6b, 0x6b);
        f.warningUnderline = QColor(0xff, 0xd0, 0x4a);
    } else {
        f.head = coloured(QColor(0x00, 0x3f, 0xa8), true);
        f.separator = coloured(QColor(0xa8, 0x3c, 0x00), true);
        f.argument = coloured(QColor(0x00, 0x6b, 0x2e));
        f.unknown = coloured(QColor(0x70, 0x70, 0x70));
        f.errorUnderline = QColor(0xd0, 0x00, 0x00);
        f.warningUnderline = QColor(0xc0, 0x80, 0x00);
    }
    f.unknown.setFontItalic(true);
    return f;
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 +
// 0.05). Taking the larger luminance first makes the order of the arguments irrelevant.
double contrastRatio(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        // Undoes the sRGB gamma curve, since the channel weights below apply to linear light.
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Picks the set by the lightness of the base, then swaps weak colours for the palette's text
// colour. Text needs a ratio of 4.5 and underlines 3.0, the WCAG AA levels. Bold and italic stay,
// so the parts remain distinguishable after a swap.
CommandFormats commandFormats(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    CommandFormats f = commandFormats(base.lightness() < 128);
    for (QTextCharFormat* format : {&f.head, &f.separator, &f.argument, &f.unknown})
        if (contrastRatio(format->foreground().color(), base) < 4.5)
            format->setForeground(text);
    for (QColor* underline : {&f.errorUnderline, &f.warningUnderline})
        if (contrastRatio(*underline, base) < 3.0)
            *underline = text;
    return f;
}

CommandHighlighter::CommandHighlighter(QPlainTextEdit* editor)
    : QSyntaxHighlighter(editor->document()), editor_(editor), formats_(commandFormats(editor->palette()))
{
    setObjectName(QStringLiteral("commandHighlighter"));
    // Tooltip events arrive at the viewport and palette changes at the editor itself, so both are
    // watched.
    editor_->viewport()->installEventFilter(this);
    editor_->installEventFilter(this);
}

void CommandHighlighter::setDiagnostics(std::vector<Diagnostic> diagnostics)
{
    // Only the lines whose findings changed are coloured again.
    std::map<int, std::vector<const Diagnostic*>> before, after;
    // These maps point into the old and the new list, so all comparing has to be finished before
    // diagnostics_ is replaced; only the line numbers are used afterwards.
    for (const auto& d : diagnostics_)
        before[d.line].push_back(&d);
    for (const auto& d : diagnostics)
        after[d.line].push_back(&d);
    std::vector<int> lines;
    // Compares in order, so the same findings in another order count as a change and merely cause
    // a recolouring.
    auto same = [](const std::vector<const Diagnostic*>& a, const std::vector<const Diagnostic*>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Diagnostic* x, const Diagnostic* y) {
            return x->severity == y->severity && x->column == y->column && x->endColumn == y->endColumn &&
                   x->message == y->message;
        });
    };
    for (const auto& [line, list] : before) {
        auto other = after.find(line);
        if (other == after.end() || !same(list, other->second))
            lines.push_back(line);
    }
    for (const auto& [line, list] : after)
        if (!before.count(line))
            lines.push_back(line);
    // Has to come before the recolouring, because highlightBlock() reads the findings from
    // diagnostics_.
    diagnostics_ = std::move(diagnostics);
    for (int line : lines) {
        // Findings count lines from 1 and blocks count from 0. A line beyond the end of the
        // document gives an invalid block and is skipped.
        const QTextBlock block = document() ? document()->findBlockByNumber(line - 1) : QTextBlock();
        if (block.isValid())
            rehighlightBlock(block);
    }
}

void CommandHighlighter::highlightBlock(const QString& text)
{
    const auto line = toU16(text);
    const auto kind = classifyLine(line);
    if (kind == CommandKind::Unknown) {
        setFormat(0, static_cast<int>(line.size()), formats_.unknown);
    } else if (kind != CommandKind::Text) {
        // The head's length comes from the table of kinds, so it is limited to the line's length
        // before use.
        const auto head = commandKindInfo(kind).head.size();
        std::vector<bool> separator(line.size(), false);
        markSeparators(line, kind, std::min(head, line.size()), separator);
        setFormat(0, static_cast<int>(std::min(head, line.size())), formats_.head);
        for (std::size_t i = head; i < line.size(); ++i)
            setFormat(static_cast<int>(i), 1, separator[i] ? formats_.separator : formats_.argument);
    }
    // Comes last because setFormat() replaces a format and would wipe out the waves. Plain text
    // lines get here too, so their findings are also marked.
    underline(currentBlock().blockNumber(), static_cast<int>(line.size()));
}

void CommandHighlighter::underline(int block, int length)
{
    for (const auto& d : diagnostics_) {
        if (d.line != block + 1 || !underlined(d))
            continue;
        // Columns count from 1 and the end column is exclusive: columns 3 to 6 give begin 2 and
        // end 5, marking characters 2, 3 and 4. A column of 0 or less marks the whole line, and
        // both ends are limited to the line's length.
        const int begin = d.column > 0 ? std::min(d.column - 1, length) : 0;
        int end = d.column > 0 ? std::min(d.endColumn - 1, length) : length;
        if (end <= begin) {
            // An empty span (a missing part at the end of the line) still
            // needs a mark: take the last character.
            if (length == 0)
                continue;
            // On a line of 10 characters, column 11 with end column 11 gives begin = end = 10, and
            // the loop below starts at 9, the last character. An empty span at the start has end
            // raised to 1, so the first character is marked.
            end = std::max(begin, 1);
            if (end > length)
                end = length;
        }
        const QColor colour = d.severity == Severity::Error ? formats_.errorUnderline : formats_.warningUnderline;
        for (int i = std::min(begin, end - 1); i < end; ++i) {
            // Starts from the format already set, so the character keeps its colour and weight.
            // Where findings overlap, the later one's underline colour remains.
            auto f = format(i);
            f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            f.setUnderlineColor(colour);
            setFormat(i, 1, f);
        }
    }
}

// Collects the messages of all warnings and errors covering the position, one per line, in the
// order of the list.
QString CommandHighlighter::messageAt(int block, int position) const
{
    QString text;
    for (const auto& d : diagnostics_) {
        if (d.line != block + 1 || !underlined(d))
            continue;
        // An empty span is treated as one character wide: column 5 with end column 5 answers at
        // position 4. At the end of a line this is the position after the last character.
        const bool inside = d.column <= 0 || (position >= d.column - 1 && position < std::max(d.endColumn - 1, d.column));
        if (!inside)
            continue;
        if (!text.isEmpty())
            text += QStringLiteral("\n");
        text += toQString(d.message);
    }
    return text;
}

bool CommandHighlighter::eventFilter(QObject* watched, QEvent* event)
{
    // A palette changed while the editor is open (high contrast switched on):
    // the colours follow it.
    if (watched == editor_ && event->type() == QEvent::PaletteChange) {
        // The formats must be rebuilt before rehighlight(), which is needed because blocks already
        // coloured keep their old formats.
        formats_ = commandFormats(editor_->palette());
        rehighlight();
        // The event is passed on, as the editor has to react to the new palette as well.
        return false;
    }
    if (watched == editor_->viewport() && event->type() == QEvent::ToolTip) {
        // The position is relative to the viewport, which is what cursorForPosition() expects.
        const auto* help = static_cast<QHelpEvent*>(event);
        const auto cursor = editor_->cursorForPosition(help->pos());
        const QString message = messageAt(cursor.blockNumber(), cursor.positionInBlock());
        if (message.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), message, editor_->viewport());
        // The event ends here, so the editor's own tooltip handling does not run after it.
        return true;
    }
    return QSyntaxHighlighter::eventFilter(watched, event);
}

} // namespace velmora
