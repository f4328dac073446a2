/*
 * Lists the jumps that lead to the current page and opens the place of the one chosen. readJumps
 * keeps the jumps of each page in jumps_ and uses the document's stamps to reread only what
 * changed; refresh then picks those whose target is the current page. follow takes page and line
 * from the item's data and has the document show them, through the runner if there is one.
 */
#include "ui/aids/where_from_panel.h"

#include <QListWidget>
#include <QTimer>

#include "core/diagnostic_place.h"
#include "core/document/scenario.h"
#include "core/story/story_graph.h"
#include "core/text/page_line_reader.h"
#include "ui/app/qt_text.h"

namespace velmora {
namespace {

constexpr int PageRole = Qt::UserRole;
constexpr int LineRole = Qt::UserRole + 1;
constexpr int PauseMs = 300;

// The jump's whole line, as the author wrote it.
QString lineText(const std::u16string& pageText, std::size_t lineBegin)
{
    std::u16string_view line;
    // The view runs to the end of the page; next() cuts it at the first line end.
    PageLineReader(std::u16string_view(pageText).substr(lineBegin)).next(line);
    return toQString(line);
}

} // namespace

WhereFromPanel::WhereFromPanel(Document& document, Runner runner, QWidget* parent)
    : QDockWidget(QStringLiteral(u"参照元"), parent), document_(document), runner_(std::move(runner))
{
    setObjectName(QStringLiteral("wherefrom"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("wherefromlist"));
    list_->setAccessibleName(QStringLiteral(u"このページへの移動元"));
    setWidget(list_);
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(PauseMs);
    connect(timer_, &QTimer::timeout, this, &WhereFromPanel::refresh);
    connect(list_, &QListWidget::itemActivated, this, &WhereFromPanel::follow);
    connect(list_, &QListWidget::itemClicked, this, &WhereFromPanel::follow);
}

void WhereFromPanel::scheduleRefresh()
{
    // Starting a running timer begins the pause anew: edits at 0 and 200 ms lead to one refresh at
    // 500 ms.
    timer_->start();
}

void WhereFromPanel::readJumps()
{
    const Scenario& scenario = document_.scenario();
    const auto count = static_cast<std::size_t>(scenario.pageCount);
    // pageTexts is indexed by page number from 1, jumps_ from 0, hence the page - 1.
    const auto read = [&](std::size_t page) {
        std::vector<Jump>& jumps = jumps_[page - 1];
        jumps.clear();
        for (const JumpLine& jump : scanJumps(scenario.pageTexts[page]))
            jumps.push_back({jump.line, jump.lineBegin, targetPageNumber(jump.target)});
    };
    // After a structural change the old entries may belong to other page numbers, even if the
    // count is the same, so everything is read again.
    if (!read_ || document_.structureStamp() > seenStamp_ || jumps_.size() != count) {
        jumps_.assign(count, {});
        for (std::size_t page = 1; page <= count; ++page)
            read(page);
    } else {
        for (int page : document_.pagesChangedSince(seenStamp_))
            if (page >= 1 && static_cast<std::size_t>(page) <= count)
                read(static_cast<std::size_t>(page));
    }
    read_ = true;
    // Set only after reading, as the branch above compares against the previous stamp.
    seenStamp_ = document_.changeStamp();
}

void WhereFromPanel::refresh()
{
    // A refresh still waiting would only repeat this one.
    timer_->stop();
    // Must come before the loop: lineText cuts the current page text at the stored lineBegin,
    // which an edit may have moved.
    readJumps();
    const Scenario& scenario = document_.scenario();
    const int page = scenario.currentPage;
    setWindowTitle(QStringLiteral(u"参照元（%1ページ）").arg(page));
    list_->clear();
    for (std::size_t from = 1; from <= jumps_.size(); ++from) {
        for (const Jump& jump : jumps_[from - 1]) {
            if (jump.target != page)
                continue;
            Diagnostic place;
            place.page = static_cast<int>(from);
            place.line = jump.line;
            auto* item = new QListWidgetItem(toQString(describePlace(place)) + QStringLiteral(u": ") +
                                                 lineText(scenario.pageTexts[from], jump.lineBegin),
                                             list_);
            item->setData(PageRole, static_cast<int>(from));
            item->setData(LineRole, jump.line);
            item->setForeground(list_->palette().link());
        }
    }
    if (list_->count() == 0) {
        auto* none = new QListWidgetItem(QStringLiteral(u"このページへの移動はありません"), list_);
        // Without flags the notice cannot be selected, and follow() ignores it by the missing
        // ItemIsEnabled.
        none->setFlags(Qt::NoItemFlags);
    }
}

void WhereFromPanel::follow(QListWidgetItem* item)
{
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const int page = item->data(PageRole).toInt();
    const int line = item->data(LineRole).toInt();
    // Page and line are captured by value, so the action does not depend on the item, which a
    // refresh deletes.
    auto show = [this, page, line] { document_.showPageLine(page, line); };
    if (runner_)
        runner_(show);
    else
        show();
}

} // namespace velmora
