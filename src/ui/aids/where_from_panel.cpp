#include "ui/aids/where_from_panel.h"

#include <QListWidget>
#include <QTimer>

#include "core/diagnostic_place.h"
#include "core/scenario.h"
#include "core/story_graph.h"
#include "ui/app/qt_text.h"

namespace velmora {
namespace {

constexpr int PageRole = Qt::UserRole;
constexpr int LineRole = Qt::UserRole + 1;
constexpr int PauseMs = 300;

// The jump's whole line, as the author wrote it.
QString lineText(const std::u16string& pageText, const JumpLine& jump)
{
    std::size_t end = pageText.find(u"\r\n", jump.lineBegin);
    if (end == std::u16string::npos)
        end = pageText.size();
    return toQString(std::u16string_view(pageText).substr(jump.lineBegin, end - jump.lineBegin));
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
    timer_->start();
}

void WhereFromPanel::refresh()
{
    timer_->stop();
    const ScenarioData data = document_.scenarioData();
    const StoryGraph graph = buildStoryGraph(data);
    const int page = document_.scenario().currentPage;
    setWindowTitle(QStringLiteral(u"参照元（%1ページ）").arg(page));
    list_->clear();
    for (const StoryEdge* edge : graph.whereFrom(page)) {
        Diagnostic place;
        place.page = edge->from;
        place.line = edge->jump.line;
        auto* item = new QListWidgetItem(toQString(describePlace(place)) + QStringLiteral(u": ") +
                                             lineText(data.texts[edge->from - 1], edge->jump),
                                         list_);
        item->setData(PageRole, edge->from);
        item->setData(LineRole, edge->jump.line);
        item->setForeground(list_->palette().link());
    }
    if (list_->count() == 0) {
        auto* none = new QListWidgetItem(QStringLiteral(u"このページへの移動はありません"), list_);
        none->setFlags(Qt::NoItemFlags);
    }
}

void WhereFromPanel::follow(QListWidgetItem* item)
{
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const int page = item->data(PageRole).toInt();
    const int line = item->data(LineRole).toInt();
    auto show = [this, page, line] { document_.showPageLine(page, line); };
    if (runner_)
        runner_(show);
    else
        show();
}

} // namespace velmora
