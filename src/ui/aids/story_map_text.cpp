/*
 * Turns a story graph into a two-level tree and reports the page the author picks in it. Each row
 * stores the number of the page it names, and both selecting a page's row and activating any row
 * read that number to emit pageChosen. Changes made by the program run with quiet_ set, so
 * rebuilding the list or following the editor doesn't ask for a page.
 */
#include "ui/aids/story_map_text.h"

#include <QHeaderView>
#include <QSet>

#include "core/story/story_graph.h"
#include "ui/app/qt_text.h"

namespace velmora {

namespace {

// 0 under this role means the row leads nowhere.
constexpr int PageRole = Qt::UserRole;

// Only a resolved target uses edge.to; a missing or non-numeric one is quoted as the jump has it.
QString targetText(const StoryEdge& edge)
{
    switch (edge.state) {
    case JumpTarget::Page:
        return QStringLiteral(u"ページ %1").arg(edge.to);
    case JumpTarget::Missing:
        return QStringLiteral(u"ページ %1（ありません）").arg(toQString(edge.jump.target));
    case JumpTarget::Unset:
        return QStringLiteral(u"行き先が未設定");
    case JumpTarget::Other:
        break;
    }
    return QStringLiteral(u"「%1」（ページ番号ではありません）").arg(toQString(edge.jump.target));
}

QString wayText(const StoryEdge& edge)
{
    if (edge.jump.kind == JumpKind::ChoiceBranch)
        return QStringLiteral(u"キー %1").arg(toQString(edge.jump.key));
    return QStringLiteral(u"ページ移動");
}

// Passing parent to the constructor appends the row and makes parent its owner.
QTreeWidgetItem* row(QTreeWidgetItem* parent, const QString& text, int page)
{
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, PageRole, page);
    item->setData(0, Qt::AccessibleTextRole, text);
    return item;
}

} // namespace

StoryMapText::StoryMapText(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("maptext"));
    setAccessibleName(QStringLiteral(u"ストーリーマップの一覧"));
    setAccessibleDescription(QStringLiteral(u"ページごとに見出し、出口とそのキー、参照元を並べます。"
                                            u"ページを選ぶとエディタに表示します。出口や参照元で Enter を押すとそのページへ移ります。"));
    setHeaderLabels({QStringLiteral(u"ページ・出口・参照元")});
    header()->setStretchLastSection(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { currentChanged(current); });
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Drops rows without a page, such as "出口: なし" and exits with a broken target, whose
        // edge.to is 0.
        if (const int page = pageOf(item); page > 0)
            emit pageChosen(page);
    });
}

int StoryMapText::pageOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, PageRole).toInt() : 0;
}

void StoryMapText::showGraph(const StoryGraph& graph)
{
    // Set before clear() and setCurrentItem, which both can change the current item.
    quiet_ = true;
    const QTreeWidgetItem* was = currentItem();
    while (was && was->parent())
        was = was->parent();
    // Taken before clear() deletes the rows. A chosen exit row counts as its page, so the page's
    // row is what becomes current again.
    const int currentPage = pageOf(was);
    // Kept by page number: if page 3 was open, the new page 3 opens, whatever it now holds.
    QSet<int> open;
    for (int k = 0; k < topLevelItemCount(); ++k)
        if (topLevelItem(k)->isExpanded())
            open.insert(pageOf(topLevelItem(k)));
    clear();
    for (const StoryNode& node : graph.nodes) {
        QString title = QStringLiteral(u"ページ %1").arg(node.page);
        if (!node.heading.empty())
            title += QStringLiteral(u"：") + toQString(node.heading);
        if (!node.reachable && node.page != 1)
            title += QStringLiteral(u"（ページ 1 から届きません）");
        auto* page = new QTreeWidgetItem(this, {title});
        page->setData(0, PageRole, node.page);
        page->setData(0, Qt::AccessibleTextRole, title);
        bool exits = false;
        for (const StoryEdge& edge : graph.edges) {
            if (edge.from != node.page)
                continue;
            exits = true;
            row(page, QStringLiteral(u"出口: %1 → %2（%3 行目）").arg(wayText(edge), targetText(edge)).arg(edge.jump.line),
                edge.to);
        }
        if (!exits)
            row(page, QStringLiteral(u"出口: なし（次のページへ進みます）"), 0);
        const auto from = graph.whereFrom(node.page);
        // These rows carry the page the jump comes from, so Enter goes back to it.
        for (const StoryEdge* edge : from)
            row(page, QStringLiteral(u"参照元: ページ %1 の%2（%3 行目）").arg(edge->from).arg(wayText(*edge)).arg(edge->jump.line),
                edge->from);
        if (from.empty())
            row(page, QStringLiteral(u"参照元: なし"), 0);
        page->setExpanded(open.contains(node.page));
        if (node.page == currentPage)
            setCurrentItem(page);
    }
    quiet_ = false;
}

void StoryMapText::followPage(int page)
{
    QTreeWidgetItem* at = currentItem();
    while (at && at->parent())
        at = at->parent();
    // Already being on one of the page's exits counts as being there, so the author's place is
    // kept. The upper bound also covers a list not filled yet.
    if (pageOf(at) == page || page < 1 || page > topLevelItemCount())
        return;
    quiet_ = true;
    // Needs the rows in page order without gaps: page k is row k - 1.
    setCurrentItem(topLevelItem(page - 1));
    quiet_ = false;
}

void StoryMapText::currentChanged(QTreeWidgetItem* current)
{
    // Only a page's own row shows that page; an exit or a where-from row
    // waits for Enter.
    if (quiet_ || !current || current->parent())
        return;
    if (const int page = pageOf(current); page > 0)
        emit pageChosen(page);
}

} // namespace velmora
