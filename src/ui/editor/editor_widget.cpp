/*
 * Shows the page in an unwrapped text box, with a strip of dots along its left edge for marked
 * lines. Setting the marks opens or closes the viewport margin that the strip covers; resizing
 * places the strip, and the update signal keeps it level with the scrolled text. Painting and tool
 * tips walk the visible blocks in the same way, so a tip appears just on the rows that carry a
 * dot. Undo and redo keys are turned away both as shortcut overrides and as key presses, leaving
 * them to the window's actions.
 */
#include "ui/editor/editor_widget.h"

#include <QApplication>

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

#include "ui/app/ui_fonts.h"
#include "ui/editor/history_commands.h"

namespace velmora {

namespace {

// Width of the strip in pixels, used for the viewport margin, the strip's geometry and the
// centring of the dots, which must agree.
constexpr int MarginWidth = 10;

} // namespace

// Paints the marks of the editor beside it; its tool tip names them.
class LineMarkMargin : public QWidget {
public:
    // The class stays outside the unnamed namespace because the friend declaration in the header
    // names it in velmora; it needs that access for paintMargin, markAt and markTip_.
    explicit LineMarkMargin(EditorWidget& editor) : QWidget(&editor), editor_(editor)
    {
        setObjectName(QStringLiteral("lineMarks"));
        setAccessibleName(QStringLiteral(u"行の印"));
    }

protected:
    void paintEvent(QPaintEvent* event) override { editor_.paintMargin(event); }
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            // The strip and the viewport start at the same height, so the mouse's y can be
            // compared with block positions unchanged.
            if (editor_.markAt(help->pos().y()) > 0)
                QToolTip::showText(help->globalPos(), editor_.markTip_, this);
            else
                QToolTip::hideText();
            return true;
        }
        return QWidget::event(event);
    }

private:
    EditorWidget& editor_;
};

EditorWidget::EditorWidget(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Text1"));
    setAccessibleName(QStringLiteral("本文"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    setFont(followingDesktop(designFont(12)));
    setUndoRedoEnabled(false);
    margin_ = new LineMarkMargin(*this);
    margin_->hide();
    // A scroll moves the painted dots by dy pixels and repaints what it uncovers; any other update
    // repaints only the rows concerned.
    connect(this, &QPlainTextEdit::updateRequest, margin_, [this](const QRect& rect, int dy) {
        if (dy != 0)
            margin_->scroll(0, dy);
        else
            margin_->update(0, rect.y(), margin_->width(), rect.height());
    });
}

void EditorWidget::setHistoryActions(QAction* undo, QAction* redo)
{
    undo_ = undo;
    redo_ = redo;
}

QFont EditorWidget::followingDesktop(QFont font)
{
    // The desktop's usual size is 9 points; a larger desktop font makes the
    // editor's larger in proportion (the screen's DPI counts already).
    const qreal desktop = QApplication::font().pointSizeF();
    // With a 12 point desktop font, a 12 point font becomes 12 * 12 / 9 = 16 points. At 9 points
    // or less it keeps its size.
    if (desktop > 9)
        font.setPointSizeF(font.pointSizeF() * desktop / 9);
    return font;
}

bool EditorWidget::event(QEvent* event)
{
    // Starts again from the design font, not the current one, so the factor is never applied
    // twice: 16 points scaled again would give over 21.
    if (event->type() == QEvent::ApplicationFontChange)
        setFont(followingDesktop(designFont(12)));
    // The base class would claim these keys for its own undo, and the window's shortcuts would
    // then not fire.
    if (HistoryCommands::leaveHistoryKeyToWindow(event))
        return true;
    return QPlainTextEdit::event(event);
}

void EditorWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    // actions() returns a copy of the list, so removing from the menu inside the loop is sound.
    for (QAction* action : menu->actions())
        if (action->objectName() == QStringLiteral("edit-undo") || action->objectName() == QStringLiteral("edit-redo"))
            menu->removeAction(action);
    if (undo_ && redo_) {
        // Taken after the removal, so it is an item that stays. For an empty menu it is null, and
        // the insertions then append.
        QAction* first = menu->actions().value(0);
        menu->insertActions(first, {undo_.data(), redo_.data()});
        menu->insertSeparator(first);
    }
    // popup() returns at once and the caller owns the menu, so it has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void EditorWidget::setLineMarks(std::set<int> lines, const QString& tip)
{
    marks_ = std::move(lines);
    markTip_ = tip;
    const bool shown = !marks_.empty();
    setViewportMargins(shown ? MarginWidth : 0, 0, 0, 0);
    margin_->setVisible(shown);
    margin_->update();
}

void EditorWidget::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    // Placed even while hidden, so that setLineMarks only has to show it.
    margin_->setGeometry(area.left(), area.top(), MarginWidth, area.height());
}

void EditorWidget::paintMargin(QPaintEvent*)
{
    QPainter painter(margin_);
    painter.fillRect(margin_->rect(), palette().window());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD0, 0x60, 0x00));
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        // Moves the block's box from document to viewport coordinates, which follow the scrolling.
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() > margin_->height())
            break;
        if (marks_.count(block.blockNumber() + 1)) {
            // In a row 16 pixels high the dot is 7 wide, 1.5 from the left and 4.5 below the row's
            // top; a row of 8 shrinks it to 6.
            const double d = std::min(7.0, box.height() - 2);
            painter.drawEllipse(QRectF((MarginWidth - d) / 2, box.top() + (box.height() - d) / 2, d, d));
        }
    }
}

// Returns the marked line at height y, or 0 for an unmarked row or empty space. With rows at 4 to
// 20 and 20 to 36, y = 20 belongs to the second, since a row's bottom edge is not part of it.
int EditorWidget::markAt(int y) const
{
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() > y)
            break;
        if (y < box.bottom())
            return marks_.count(block.blockNumber() + 1) ? block.blockNumber() + 1 : 0;
    }
    return 0;
}

void EditorWidget::keyPressEvent(QKeyEvent* event)
{
    if (HistoryCommands::isHistoryKey(event)) {
        event->ignore();   // no shortcut took it; the widget has no undo to offer
        return;
    }
    // Plain Tab moves the focus here, so the tab character has to be inserted by hand.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        insertPlainText(QStringLiteral("\t"));
        return;
    }
    // Shift+Enter would put a line separator inside one line of the editor;
    // every break of the editor must be a line of the page.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::ShiftModifier) {
        textCursor().insertBlock();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace velmora
