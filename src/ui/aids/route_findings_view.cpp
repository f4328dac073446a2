/*
 * Turns the report of a route search into a flat list of rows, from which a place can be opened or
 * a way played back. showReport() makes rows_ with rowsOf() and adds one item per row in the same
 * order, so an item's index in the list is also its index in rows_; selection, activation and
 * playback all rely on that. The view stays hidden until it has a report. Later edits make the
 * result stale, which greys the rows but leaves them usable.
 */
#include "ui/aids/route_findings_view.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/text/text.h"
#include "player/player_text.h"
#include "ui/app/qt_text.h"

namespace velmora {

namespace {

// An empty sequence means that the place is reached without pressing a key, which the placeholder
// says; "a" and "b" give "a b".
QString keysText(const player::KeySequence& keys)
{
    QStringList words;
    for (const auto& k : keys)
        words << QString::fromStdString(k);
    return words.isEmpty() ? QStringLiteral(u"(キーなし)") : words.join(QLatin1Char(' '));
}

// Turns one kind of finding into rows, with the wording left to the caller's function. These
// findings carry the keys that lead to them, so their rows are playable.
void addFindings(std::vector<RouteFindingsView::Row>& rows, const std::vector<player::RouteFinding>& list,
                 const QString& kind, const std::function<QString(const player::RouteFinding&)>& text)
{
    for (const auto& f : list)
        rows.push_back({kind, f.page, f.pageLine, text(f), f.keys, true});
}

// The reason for stopping is looked at first. With None, the complete flag decides: if it is
// false, no overall limit was reached but a long run without a key was cut off, so something is
// still unexplored.
QString completeness(const player::RouteReport& r)
{
    switch (r.stoppedBy) {
    case player::RouteStop::States: return QStringLiteral(u"状態の上限に達したため、調べ残しがあります");
    case player::RouteStop::Steps: return QStringLiteral(u"実行する文の上限に達したため、調べ残しがあります");
    case player::RouteStop::Time: return QStringLiteral(u"時間の上限に達したため、調べ残しがあります");
    case player::RouteStop::Memory: return QStringLiteral(u"メモリの上限に達したため、調べ残しがあります");
    case player::RouteStop::Cancelled: return QStringLiteral(u"取り消したため、調べ残しがあります");
    case player::RouteStop::None: break;
    }
    return r.complete ? QStringLiteral(u"すべての道を調べました")
                      : QStringLiteral(u"キーを待たない長い実行を打ち切ったため、調べ残しがあります");
}

} // namespace

RouteFindingsView::RouteFindingsView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("routeFindings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("routeSummary"));
    summary_->setAccessibleName(QStringLiteral(u"道の調査の結果"));
    play_ = new QPushButton(QStringLiteral(u"この道を再生(&L)"), this);
    play_->setObjectName(QStringLiteral("routePlay"));
    play_->setAccessibleName(QStringLiteral(u"選んだ結果へのキーをテストプレイで再生"));
    play_->setEnabled(false);
    head->addWidget(summary_, 1);
    head->addWidget(play_);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("routeList"));
    list_->setAccessibleName(QStringLiteral(u"道の調査で見つかったこと"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({QStringLiteral(u"種類"), QStringLiteral(u"ページ"), QStringLiteral(u"行"),
                            QStringLiteral(u"キー"), QStringLiteral(u"内容")});
    // The three short columns fit their contents; the keys get a fixed width so that a long
    // sequence cannot push the text out of view. showReport() puts the whole sequence in a
    // tooltip.
    for (int column = 0; column < 3; ++column)
        list_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    list_->header()->resizeSection(3, 90);
    layout->addLayout(head);
    layout->addWidget(list_);
    connect(list_, &QTreeWidget::currentItemChanged, this, &RouteFindingsView::selectionChanged);
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        int row = item ? list_->indexOfTopLevelItem(item) : -1;
        // Rows without a page number have no place to open, so activating them does nothing.
        if (row >= 0 && static_cast<std::size_t>(row) < rows_.size() && rows_[row].page > 0)
            emit goToRequested(rows_[row].page, rows_[row].line);
    });
    connect(play_, &QPushButton::clicked, this, [this] {
        int row = currentRow();
        // A row that is not playable has no way leading to it, such as a page that was never
        // reached.
        if (row >= 0 && rows_[row].playable)
            emit playRequested(rows_[row].page, rows_[row].keys);
    });
    hide();
}

// Builds the rows without touching the widgets; the order of the blocks here is the order of the
// list. The flag after the keys tells whether a row can be played, and the one after that marks it
// as information rather than a finding.
std::vector<RouteFindingsView::Row> RouteFindingsView::rowsOf(const player::RouteReport& r)
{
    std::vector<Row> rows;
    for (int page : r.unreached)
        rows.push_back({QStringLiteral(u"未到達"), page, 0, QStringLiteral(u"どの道でもこのページに着きません"), {}, false});
    // These pages are kept apart from the unreached ones because the search ended too early to
    // tell; a longer one might still reach them.
    for (int page : r.notYetReached)
        rows.push_back({QStringLiteral(u"未確認"), page, 0,
                        QStringLiteral(u"調べ終わっていないため、まだ着いていないページ"), {}, false, true});
    addFindings(rows, r.traps, QStringLiteral(u"抜け出せない停止"),
                [](const auto&) { return QStringLiteral(u"押せるボタンのない Stop で止まったままになります"); });
    addFindings(rows, r.missingBranches, QStringLiteral(u"分岐のないキー"), [](const auto& f) {
        return QStringLiteral(u"キー %1 で次の行へ進みます").arg(f.key);
    });
    addFindings(rows, r.errors, QStringLiteral(u"実行時エラー"), [](const auto& f) {
        QString text = toQString(f.error.message);
        // Names what the error is about when that is known: the subject "x" with the message "m"
        // reads 「x」: m. The subject goes through showBytes() before it becomes text.
        if (!f.error.subject.empty())
            text = QStringLiteral(u"「%1」: %2").arg(toQString(player::showBytes(f.error.subject)), text);
        return text;
    });
    addFindings(rows, r.endlessLoops, QStringLiteral(u"終わらないループ"),
                [](const auto&) { return QStringLiteral(u"同じ状態に戻り、キーを待たずに回り続けます"); });
    addFindings(rows, r.longRuns, QStringLiteral(u"長い実行"),
                [](const auto&) { return QStringLiteral(u"文の上限までキーを待たずに動き続けました"); });
    // A search cut short proves neither of these: what it saw so far is
    // information only.
    for (const auto& d : r.deadConditions) {
        // The same condition gets one of two wordings. One never seen true is reported as never
        // holding after a complete search, but as not yet having held after one cut short. Its
        // keys can be played in both cases.
        if (r.complete)
            rows.push_back({QStringLiteral(u"変わらない条件"), d.page, d.line,
                            d.neverTrue ? QStringLiteral(u"この条件は一度も成り立ちません")
                                        : QStringLiteral(u"この条件はいつも成り立ちます"),
                            d.keys, true});
        else
            rows.push_back({QStringLiteral(u"未確認の条件"), d.page, d.line,
                            d.neverTrue ? QStringLiteral(u"調べ終わっていないため、まだ一度も成り立っていない条件")
                                        : QStringLiteral(u"調べ終わっていないため、まだ成り立たなかったことのない条件"),
                            d.keys, true, true});
    }
    // The lines of a page without a way in are unshown already by its row.
    auto listed = [&](int page) {
        // Looks in both lists, since a page may be proven unreachable or merely not reached so
        // far.
        return std::find(r.unreached.begin(), r.unreached.end(), page) != r.unreached.end() ||
               std::find(r.notYetReached.begin(), r.notYetReached.end(), page) != r.notYetReached.end();
    };
    for (const auto& u : r.unshownLines) {
        // Keeps the list short: an unreached page with ten unshown lines gives one row instead of
        // eleven.
        if (listed(u.page))
            continue;
        // Like the conditions above, an unshown line counts as a finding only after a complete
        // search and is otherwise marked as information.
        if (r.complete)
            rows.push_back({QStringLiteral(u"表示されない行"), u.page, u.line,
                            QStringLiteral(u"どの道でもこの行は表示されません"), {}, false});
        else
            rows.push_back({QStringLiteral(u"未確認の行"), u.page, u.line,
                            QStringLiteral(u"調べ終わっていないため、まだ表示されていない行"), {}, false, true});
    }
    return rows;
}

void RouteFindingsView::showReport(const player::RouteReport& report)
{
    // Replaces the rows of the last report. The items below are made from them in order and must
    // not be sorted or filtered on their own, or their indexes would point to other rows.
    rows_ = rowsOf(report);
    list_->clear();
    const QIcon information = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    QList<QTreeWidgetItem*> items;
    for (const Row& row : rows_) {
        // Page and line numbers of 0 stand for none and leave the cell empty. Keys are shown just
        // for playable rows, as keysText() would otherwise claim that no key is needed.
        auto* item = new QTreeWidgetItem({row.kind, row.page > 0 ? QString::number(row.page) : QString(),
                                          row.line > 0 ? QString::number(row.line) : QString(),
                                          row.playable ? keysText(row.keys) : QString(), row.text});
        item->setToolTip(3, item->text(3));
        item->setToolTip(4, row.text);
        if (row.information) {
            item->setIcon(0, information);
            item->setToolTip(0, QStringLiteral(u"情報: 確かめられていません（問題ではありません）"));
        }
        items << item;
    }
    list_->addTopLevelItems(items);
    summaryText_ = QStringLiteral(u"道の調査: 見つかったこと %1 件、調べた状態 %2（%3）")
                       .arg(rows_.size())
                       .arg(report.states)
                       .arg(completeness(report));
    holdsReport_ = true;
    // Set to true first so that setStale(false) does not return early: the call is what writes the
    // new summary and colours the new items.
    stale_ = true;
    setStale(false);
    setVisible(true);
    // Brings the play button in line with the new list, even if no signal for the current item
    // came.
    selectionChanged();
}

void RouteFindingsView::setStale(bool stale)
{
    if (stale == stale_)
        return;
    // summaryText_ stays free of the note about later edits, so going back to fresh restores the
    // plain summary.
    stale_ = stale;
    summary_->setText(stale ? summaryText_ + QStringLiteral(u"　※その後の編集で古くなりました。もう一度調べてください")
                            : summaryText_);
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor normal = palette().color(QPalette::Active, QPalette::Text);
    // Goes over each cell, because a tree item has its text colour per column.
    for (int k = 0; k < list_->topLevelItemCount(); ++k)
        for (int column = 0; column < list_->columnCount(); ++column)
            list_->topLevelItem(k)->setForeground(column, stale ? grey : normal);
}

void RouteFindingsView::clear()
{
    rows_.clear();
    list_->clear();
    summaryText_.clear();
    summary_->clear();
    holdsReport_ = false;
    // Set directly, as there are no items to colour and the summary is already empty. The next
    // showReport() sets its own state.
    stale_ = false;
    hide();
}

// Gives the index into rows_ too, or -1 when nothing is current; callers test for that before they
// use it.
int RouteFindingsView::currentRow() const
{
    auto* item = list_->currentItem();
    return item ? list_->indexOfTopLevelItem(item) : -1;
}

void RouteFindingsView::selectionChanged()
{
    int row = currentRow();
    play_->setEnabled(row >= 0 && rows_[row].playable);
}

} // namespace velmora
