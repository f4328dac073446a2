/*
 * Counts a scenario once and shows the figures as a snapshot: later edits don't reach an open
 * dialog. The constructor does all the work. It computes stats_ before its body runs, fills a
 * table of totals and a table with one row per page from it, and hands the same page texts to the
 * reading section. Sizes are worked out last, because they are measured from the filled tables.
 */
#include "ui/aids/statistics_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/aids/reading_section.h"
#include "ui/app/dialog_frame.h"
#include "ui/app/qt_text.h"

#include <algorithm>

namespace velmora {

namespace {

// Without Qt::ItemIsEditable the cell can be selected but not changed. The item has no owner until
// setItem gives it to a table.
QTableWidgetItem* cell(const QString& text, bool number)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QTableWidget* table(const QStringList& headers, const QString& name, QWidget* parent)
{
    auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    t->setHorizontalHeaderLabels(headers);
    t->setAccessibleName(name);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every column as wide as its widest text, at any font size; the last
    // takes what is left.
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setWordWrap(false);
    t->setTextElideMode(Qt::ElideNone);
    // Rows one line of the table's font high, not the style's roomy default.
    const int rowHeight = t->fontMetrics().height() + 6;
    t->verticalHeader()->setMinimumSectionSize(rowHeight);
    t->verticalHeader()->setDefaultSectionSize(rowHeight);
    return t;
}

// The label takes column 0 and numbers[i] column i + 1, so numbers holds one value fewer than the
// table has headers: four for the five columns of the per-page table. This relies on sorting being
// off, Qt's default; with it on, the row could move between two setItem calls.
void addRow(QTableWidget* t, const QString& label, const QList<long long>& numbers)
{
    const int row = t->rowCount();
    t->insertRow(row);
    t->setItem(row, 0, cell(label, false));
    for (int i = 0; i < numbers.size(); ++i)
        t->setItem(row, i + 1, cell(QString::number(numbers[i]), true));
}

} // namespace

StatisticsDialog::StatisticsDialog(const std::vector<std::u16string>& pageTexts,
                                   const std::vector<std::u16string>& entries, QWidget* parent)
    : QDialog(parent), stats_(scenarioStatistics(pageTexts))
{
    setObjectName(QStringLiteral("statisticsDialog"));
    useDialogFrame(this);
    setWindowTitle(QStringLiteral(u"統計"));
    setAccessibleName(QStringLiteral(u"統計"));
    const auto& total = stats_.total;

    totals_ = table({QStringLiteral(u"項目"), QStringLiteral(u"数")}, QStringLiteral(u"シナリオ全体の統計"), this);
    addRow(totals_, QStringLiteral(u"ページ"), {stats_.pageCount()});
    addRow(totals_, QStringLiteral(u"文章の行"), {total.textLines});
    addRow(totals_, QStringLiteral(u"空行"), {total.emptyLines});
    addRow(totals_, QStringLiteral(u"文章の文字数"), {total.characters});
    addRow(totals_, QStringLiteral(u"コマンド行"), {total.commandLineCount()});
    // Command lines by kind, in the order of the kinds; kinds not used are left out.
    for (const auto& info : commandKinds()) {
        // The kind's enum value is the index, so commandLines needs an element for each kind that
        // commandKinds() lists.
        const int n = total.commandLines[static_cast<std::size_t>(info.kind)];
        // Text is left out whatever its count. The full-width space indents the other kinds under
        // the コマンド行 total.
        if (info.kind != CommandKind::Text && n > 0)
            addRow(totals_, QStringLiteral(u"　") + toQString(info.name), {n});
    }

    pages_ = table({QStringLiteral(u"ページ"), QStringLiteral(u"文章の行"), QStringLiteral(u"空行"),
                    QStringLiteral(u"コマンド行"), QStringLiteral(u"文字数")},
                   QStringLiteral(u"ページごとの統計"), this);
    for (int p = 0; p < stats_.pageCount(); ++p) {
        const auto& s = stats_.pages[static_cast<std::size_t>(p)];
        // p counts from 0, so entries[p] belongs to page p + 1. Where entries is too short the
        // page number stands in: with three entries, p = 4 is labelled 5.
        const QString label = static_cast<std::size_t>(p) < entries.size() ? toQString(entries[static_cast<std::size_t>(p)])
                                                                             : QString::number(p + 1);
        addRow(pages_, label, {s.textLines, s.emptyLines, s.commandLineCount(), s.characters});
    }

    auto* buttons = new QDialogButtonBox(this);
    auto* close = buttons->addButton(QStringLiteral(u"閉じる"), QDialogButtonBox::RejectRole);
    close->setAccessibleName(QStringLiteral(u"閉じる"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    auto* totalsLabel = new QLabel(QStringLiteral(u"シナリオ全体(&W):"), this);
    // The buddy takes the focus on the label's mnemonic: Alt+W for the totals, Alt+P for the
    // pages.
    totalsLabel->setBuddy(totals_);
    auto* pagesLabel = new QLabel(QStringLiteral(u"ページごと(&P):"), this);
    pagesLabel->setBuddy(pages_);
    layout->addWidget(totalsLabel);
    layout->addWidget(totals_);
    layout->addWidget(pagesLabel);
    layout->addWidget(pages_, 1);
    reading_ = new ReadingSection(pageTexts, this);
    layout->addWidget(new QLabel(QStringLiteral(u"終わり方ごとの読む量:"), this));
    layout->addWidget(reading_, 1);
    layout->addWidget(buttons);
    // Wide enough for the per-page table's columns without clipping them.
    pages_->resizeColumnsToContents();
    totals_->resizeColumnsToContents();
    // The totals are shown whole, without scrolling, as far as half the
    // screen allows; the pages take the rest.
    const int totalsHeight = totals_->horizontalHeader()->sizeHint().height() + totals_->verticalHeader()->length()
        + totals_->frameWidth() * 2 + totals_->horizontalScrollBar()->sizeHint().height();
    const QScreen* shown = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // The horizontal scroll bar's height is counted in, so that it covers no row if it appears.
    // With 1040 usable pixels the cap is 520: a height of 300 stays, 700 becomes 520 and the table
    // scrolls. Without a screen there is no cap.
    totals_->setMinimumHeight(std::min(totalsHeight, shown ? shown->availableGeometry().height() / 2 : totalsHeight));
    // length() adds up the current column widths, so the columns must have been fitted to their
    // contents first.
    const int tableWidth = pages_->horizontalHeader()->length() + pages_->frameWidth() * 2 +
                           pages_->verticalScrollBar()->sizeHint().width();
    QSize wanted(std::max(640, tableWidth + layout->contentsMargins().left() + layout->contentsMargins().right()), 760);
    // Never taller or wider than the screen, so 閉じる stays in reach at any scale.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
    // With 1366 × 728 usable, nine tenths is 1229 × 655, so a wanted 640 × 760 is cut to 640 ×
    // 655.
    resize(wanted);
}

} // namespace velmora
