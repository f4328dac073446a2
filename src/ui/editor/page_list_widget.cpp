/*
 * Keeps a single-selection list at a height of whole rows and signals two gestures on the entry
 * already selected: a left press, and Enter or F2. Sizing rests on rowHeight, which measures the
 * first row and falls back to the font's height while the list is empty.
 */
#include "ui/editor/page_list_widget.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/app/ui_fonts.h"

namespace velmora {

PageListWidget::PageListWidget(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("List1"));
    setAccessibleName(QStringLiteral("ページ一覧"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setFont(designFont(9));
}

int PageListWidget::rowHeight() const
{
    const int measured = count() > 0 ? sizeHintForRow(0) : -1;
    return measured > 0 ? measured : QFontMetrics(font()).height();
}

int PageListWidget::wholeRowHeight(int requested) const
{
    const int frame = 2 * frameWidth();
    // With a frame of 1 pixel and rows of 12, a request for 100 gives (100 - 2) / 12 = 8 rows and
    // a height of 98. A request smaller than the frame gives no rows.
    const int rows = qMax(0, (requested - frame) / rowHeight());
    return rows * rowHeight() + frame;
}

int PageListWidget::setWholeRowHeight(int requested)
{
    const int height = wholeRowHeight(requested);
    resize(width(), height);
    // The widget's size limits can alter the resize, so the real height is returned.
    return this->height();
}

int PageListWidget::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void PageListWidget::mousePressEvent(QMouseEvent* event)
{
    // The selection is read before the base class handles the press, which may move it. Checking
    // it again afterwards leaves out a press that cleared the selection.
    const int before = selectedRow();
    QListWidget::mousePressEvent(event);
    const QModelIndex pressed = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && pressed.isValid() && before >= 0 && pressed.row() == before
        && selectedRow() == before)
        emit selectedEntryPressed(before);
}

void PageListWidget::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) && selectedRow() >= 0) {
        emit headingKeyPressed();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace velmora
