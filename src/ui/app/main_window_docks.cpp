// The window's docks and the commands that stand beside them: the problems
// panel (made by the ツール menu), the story map, the where-from list, the
// preview, the translation view (made by its commands), the route search and
// the play test. The window makes each one,
// adds it, gives it the room it takes, puts its item in the menu and links it
// to the editor, the page list and the others; no part looks another up.
#include <QFileInfo>
#include <QMenu>

#include "ui/aids/preview_dock.h"
#include "ui/aids/problems_panel.h"
#include "ui/aids/restructure_commands.h"
#include "ui/aids/route_search_command.h"
#include "ui/aids/story_map_view.h"
#include "ui/aids/tools_menu.h"
#include "ui/aids/translation_commands.h"
#include "ui/aids/translation_view.h"
#include "ui/aids/where_from_panel.h"
#include "ui/app/dock_room.h"
#include "ui/app/main_window.h"
#include "ui/app/qt_text.h"
#include "ui/editor/document_mirror.h"
#include "ui/editor/editor_widget.h"
#include "ui/editor/page_list_widget.h"
#include "ui/files/path_helpers.h"
#include "ui/play/journey_commands.h"
#include "ui/play/play_commands.h"

namespace velmora {

namespace {

// The dock's show/hide item. A dock gives its item its own title whenever
// the title changes: the caption is put back each time.
QAction* dockItem(QMenu* menu, QAction* before, QDockWidget* dock, const QString& caption, const QString& name)
{
    QAction* action = dock->toggleViewAction();
    action->setText(caption);
    action->setObjectName(name);
    QObject::connect(dock, &QWidget::windowTitleChanged, action, [action, caption] { action->setText(caption); });
    menu->insertAction(before, action);
    return action;
}

} // namespace

void MainWindow::buildStoryDocks()
{
    auto runner = [this](const std::function<void()>& change) { mirror_->run(change); };
    storyMap_ = new StoryMapView(document_, services_, runner, this);
    auto* whereFrom = new WhereFromPanel(document_, runner, this);
    addDockWidget(Qt::RightDockWidgetArea, storyMap_);
    addDockWidget(Qt::RightDockWidgetArea, whereFrom);
    storyMap_->hide();
    whereFrom->hide();
    dockRoom_->watch(storyMap_);
    dockRoom_->watch(whereFrom);
    auto* restructuring = new RestructureCommands(this, document_, services_, runner);
    restructuring->registerStates(*states_);
    restructuring->setProblemsShower([this] { tools_->showProblems(); });
    restructuring->followHistory(*history_);

    QMenu* menu = tools_->menu();
    if (!menu->isEmpty())
        menu->addSeparator()->setObjectName(QStringLiteral("toolsStoryBar1"));
    dockItem(menu, nullptr, storyMap_, QStringLiteral(u"ストーリーマップ(&M)"), QStringLiteral("toolsStoryMap"));
    auto* exportItem = menu->addAction(QStringLiteral(u"ストーリーマップの書き出し(&X)..."));
    exportItem->setObjectName(QStringLiteral("toolsExportMap"));
    connect(exportItem, &QAction::triggered, storyMap_, &StoryMapView::exportMap);
    dockItem(menu, nullptr, whereFrom, QStringLiteral(u"参照元の一覧(&L)"), QStringLiteral("toolsWhereFrom"));
    menu->addSeparator()->setObjectName(QStringLiteral("toolsStoryBar2"));
    restructuring->addTo(menu);
    restructuring->addAsContextMenu(pageList_);

    auto follow = [map = storyMap_, whereFrom] {
        if (map->isVisible())
            map->scheduleRefresh();
        if (whereFrom->isVisible())
            whereFrom->scheduleRefresh();
    };
    connect(editor_, &QPlainTextEdit::textChanged, storyMap_, follow);
    QAbstractItemModel* model = pageList_->model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, storyMap_, follow);
    connect(model, &QAbstractItemModel::dataChanged, storyMap_, follow);
    connect(whereFrom, &QDockWidget::visibilityChanged, whereFrom, [whereFrom](bool visible) {
        if (visible)
            whereFrom->refresh();
    });
}

void MainWindow::buildPlayDocks()
{
    // The route search and the journeys stand before the play-test items,
    // which end the menu.
    auto* routes = new RouteSearchCommand(*this, document_, services_, *tools_->panel(), *editor_,
                                          [this](const std::function<void()>& change) { mirror_->run(change); });
    auto* journeys = new JourneyCommands(*this, document_, services_);
    auto* translation = new TranslationCommands(*this, document_, services_, *editor_, *tools_->menu(), *tools_->panel(),
                                                [this](const std::function<void()>& change) { mirror_->run(change); });
    dockRoom_->watch(translation->view());
    auto* play = new PlayCommands(*this, document_, *mirror_, services_);
    play->setRecordHandler([journeys](int startPage, const QStringList& keys) { journeys->record(startPage, keys); });
    routes->setPlayer([play](int, const std::vector<int>& keys) { play->playRoute(keys); });
    routes->setGameFolder([this] {
        const QString file = toQString(document_.scenario().currentFilePath);
        return file.isEmpty() ? workingDirectory() : QFileInfo(file).absolutePath();
    });
    // The pages no route reaches are greyed on the map.
    connect(routes, &RouteSearchCommand::pagesUnreached, storyMap_, &StoryMapView::greyPages);

    // The preview floats beside the window: the window places its controls
    // by its outer size.
    auto* preview = new PreviewDock(document_, this);
    addDockWidget(Qt::RightDockWidgetArea, preview);
    preview->setAllowedAreas(Qt::NoDockWidgetArea);
    preview->setFloating(true);
    preview->hide();
    // Among the aids, before the play-test items that end the menu.
    QMenu* menu = tools_->menu();
    QAction* before = nullptr;
    for (QAction* action : menu->actions())
        if (action->objectName() == QStringLiteral("toolsPlayBar"))
            before = action;
    // An item of its own with a fixed caption: the dock's own toggle takes
    // the dock's title, which names the page and line shown.
    auto* item = new QAction(QStringLiteral("プレビュー(&E)"), preview);
    item->setObjectName(QStringLiteral("toolsPreview"));
    item->setCheckable(true);
    item->setShortcut(QKeySequence(Qt::Key_F6));
    connect(item, &QAction::triggered, preview, [preview](bool on) { preview->setVisible(on); });
    connect(preview->toggleViewAction(), &QAction::toggled, item, &QAction::setChecked);
    menu->insertAction(before, item);
    connect(item, &QAction::toggled, preview, [preview, this](bool on) {
        if (on)
            preview->placeBeside(*this);
    });
    connect(editor_, &QPlainTextEdit::textChanged, preview, &PreviewDock::scheduleRefresh);
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, preview, &PreviewDock::scheduleRefresh);
    connect(preview, &PreviewDock::playRequested, play, &PlayCommands::playFromLine);
}

} // namespace velmora
