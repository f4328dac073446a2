/*
 * Fills a table with the strings of one page beside their translations and turns changes in its
 * cells into the edited signal. showPage builds the rows and, in rows_, the kind and source text
 * belonging to each; showEdit later uses rows_ to find the rows an edit applies to, and
 * itemChanged uses it to say which string was edited. Both filling methods set filling_ while they
 * write, because the table reports their writes through the same itemChanged signal as the user's.
 */
#include "ui/aids/translation_view.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/text/page_line_reader.h"
#include "core/translation/translated_scenario.h"
#include "ui/app/qt_text.h"

namespace velmora {

namespace {

const QColor FuzzyBackground(255, 236, 179);

} // namespace

TranslationView::TranslationView(QWidget* parent) : QDockWidget(QStringLiteral(u"翻訳"), parent)
{
    setObjectName(QStringLiteral("translationDock"));
    setAccessibleName(QStringLiteral(u"翻訳"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    heading_ = new QLabel(body);
    heading_->setObjectName(QStringLiteral("translationHeading"));
    heading_->setAccessibleName(QStringLiteral(u"翻訳の表示の見出し"));
    heading_->setWordWrap(true);
    table_ = new QTableWidget(0, 4, body);
    table_->setObjectName(QStringLiteral("translationTable"));
    table_->setAccessibleName(QStringLiteral(u"このページの原文と訳"));
    table_->setHorizontalHeaderLabels({QStringLiteral(u"行"), QStringLiteral(u"原文"), QStringLiteral(u"訳"),
                                       QStringLiteral(u"要確認")});
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // Tab takes the focus out of the table instead of walking through its cells.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    auto* header = table_->horizontalHeader();
    header->setSectionResizeMode(LineColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(SourceColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(TranslationColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(FuzzyColumn, QHeaderView::ResizeToContents);
    table_->installEventFilter(this);
    layout->addWidget(heading_);
    layout->addWidget(table_);
    // Room for the source and the translation side by side; the window
    // grows by it (DockRoom).
    body->setMinimumWidth(440);
    setWidget(body);
    connect(table_, &QTableWidget::itemChanged, this, &TranslationView::itemChanged);
}

void TranslationView::showPage(int page, std::u16string_view pageText, const translation::TranslationTable* table,
                               const QString& fileName)
{
    // Held until the rows are complete; without it, filling the cells could be reported as edits.
    filling_ = true;
    page_ = page;
    heading_->setText(table ? QStringLiteral(u"%1ページ — %2").arg(page).arg(fileName)
                            : QStringLiteral(u"%1ページ — 翻訳を読み込むか書き出すと、訳を書けます").arg(page));
    // Read before the rows go, since setRowCount(0) loses the current cell.
    const int current = table_->currentRow();
    const int currentColumn = table_->currentColumn();
    rows_.clear();
    table_->setRowCount(0);
    PageLineReader lines(pageText);
    std::u16string_view line;
    for (int number = 1; lines.next(line); ++number) {
        translation::StringAt at{translation::StringKind::TextLine, {page, number}, line};
        if (!translation::stringInLine(line, at))
            continue;
        const bool title = at.kind == translation::StringKind::Title;
        const auto* message = table ? table->message(at.kind, at.text()) : nullptr;
        // A fuzzy flag on an empty translation is not shown as fuzzy: there is no text to confirm
        // yet.
        const bool fuzzy = message && message->fuzzy() && !message->translation().empty();
        const int row = table_->rowCount();
        table_->insertRow(row);
        auto* place = new QTableWidgetItem(title ? QStringLiteral(u"%1 タイトル").arg(number) : QString::number(number));
        place->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* source = new QTableWidgetItem(toQString(at.text()));
        source->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* text = new QTableWidgetItem(message ? toQString(message->translation()) : QString());
        text->setFlags(table ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                             : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* mark = new QTableWidgetItem;
        mark->setFlags(table ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                             : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table_->setItem(row, LineColumn, place);
        table_->setItem(row, SourceColumn, source);
        table_->setItem(row, TranslationColumn, text);
        table_->setItem(row, FuzzyColumn, mark);
        // The pointer leads into the message's own optional, and markRow copies the text into the
        // tooltip before returning, so nothing keeps it.
        markRow(row, fuzzy, message && message->previousId ? &*message->previousId : nullptr);
        // The source is copied because pageText is only a view, while rows_ is used long after
        // this call. Exactly one entry is added for each inserted row, which keeps the indexes
        // equal.
        rows_.push_back({at.kind, std::u16string(at.text())});
    }
    // The cursor returns to the same row and column if that row still exists, even when another
    // page is now shown. A missing column falls back to the translation.
    if (current >= 0 && current < table_->rowCount())
        table_->setCurrentCell(current, currentColumn < 0 ? TranslationColumn : currentColumn);
    filling_ = false;
}

void TranslationView::markRow(int row, bool fuzzy, const std::u16string* previousSource)
{
    auto* text = table_->item(row, TranslationColumn);
    auto* mark = table_->item(row, FuzzyColumn);
    mark->setCheckState(fuzzy ? Qt::Checked : Qt::Unchecked);
    mark->setText(fuzzy ? QStringLiteral(u"要確認") : QString());
    // The visible text is empty for a confirmed row, so the accessible text states both conditions
    // in words.
    mark->setData(Qt::AccessibleTextRole, fuzzy ? QStringLiteral(u"要確認") : QStringLiteral(u"確認済み"));
    // An empty brush takes the colour off again when the mark is removed.
    text->setBackground(fuzzy ? QBrush(FuzzyBackground) : QBrush());
    text->setToolTip(!fuzzy          ? QString()
                     : previousSource ? QStringLiteral(u"要確認 (fuzzy)。前の原文：%1").arg(toQString(*previousSource))
                                      : QStringLiteral(u"要確認 (fuzzy)"));
}

void TranslationView::showEdit(translation::StringKind kind, const std::u16string& source,
                               const std::u16string& translation, bool fuzzy, const std::u16string* previousSource)
{
    filling_ = true;
    // The search does not stop at the first match, as a page can repeat a line: if rows 2 and 5
    // hold the same text, both take the edit. A title with that text is left alone, because its
    // kind differs.
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row].kind != kind || rows_[row].source != source)
            continue;
        const int r = static_cast<int>(row);
        // The row where the edit was typed already holds this text and is not written again.
        if (table_->item(r, TranslationColumn)->text() != toQString(translation))
            table_->item(r, TranslationColumn)->setText(toQString(translation));
        markRow(r, fuzzy, previousSource);
    }
    filling_ = false;
}

bool TranslationView::editing() const
{
    // An open cell editor is a child of the viewport, so focus inside the viewport means one is in
    // use. Focus on the table itself, or no focus at all, gives false.
    return table_->viewport()->isAncestorOf(QApplication::focusWidget());
}

void TranslationView::itemChanged(QTableWidgetItem* item)
{
    // Besides the program's own writes, this drops changes to a row that has no entry in rows_
    // yet.
    if (filling_ || !item || item->row() < 0 || static_cast<std::size_t>(item->row()) >= rows_.size())
        return;
    if (item->column() != TranslationColumn && item->column() != FuzzyColumn)
        return;
    const int row = item->row();
    const auto& string = rows_[static_cast<std::size_t>(row)];
    // Text and mark are both read from the row, whichever changed, so the signal carries the full
    // state. Ticking the box sends the existing text with fuzzy true; retyping the text of a
    // ticked row still sends fuzzy true.
    const auto text = toU16(table_->item(row, TranslationColumn)->text());
    const bool fuzzy = table_->item(row, FuzzyColumn)->checkState() == Qt::Checked;
    emit edited(string.kind, string.source, text, fuzzy);
}

bool TranslationView::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the table only, so Esc pressed in an open cell editor goes to that editor
    // first. Returning true keeps the key from the table's own handling.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit leaveRequested();
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

} // namespace velmora
