/*
 * Offers the page steps as actions and carries them out on the document. run() checks the step,
 * asks before a deletion, works out the new page numbers, changes the document through the runner,
 * then renumbers the journeys and announces the change. Undo and redo reach the last two parts
 * through followHistory(), as the history has changed the document by then. The same QAction
 * objects serve the menu and the context menu, so their enabled state is shared.
 */
#include "ui/aids/restructure_commands.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "core/files/journey_file.h"
#include "core/document/scenario.h"
#include "ui/app/action_states.h"
#include "ui/app/ui_services.h"
#include "ui/editor/history_commands.h"

namespace velmora {

RestructureCommands::RestructureCommands(QWidget* owner, Document& document, UiServices& services,
                                         Runner runner)
    : QObject(owner), owner_(owner), document_(document), services_(services), runner_(std::move(runner))
{
    struct Item {
        const char16_t* caption;
        const char* name;
        Restructure operation;
    };
    static const Item items[] = {
        {u"前に空のページを挿入(&B)", "toolsInsertPageBefore", Restructure::InsertBefore},
        {u"後に空のページを挿入(&A)", "toolsInsertPageAfter", Restructure::InsertAfter},
        {u"このページを削除(&D)...", "toolsDeletePage", Restructure::Delete},
        {u"ページを上へ移動(&K)", "toolsMovePageUp", Restructure::MoveUp},
        {u"ページを下へ移動(&J)", "toolsMovePageDown", Restructure::MoveDown},
    };
    // The order of the table is the order in the menus. steps_ remembers which operation belongs
    // to which action, for registerStates().
    for (const Item& item : items) {
        Restructure operation = item.operation;
        QAction* action = addAction(QString::fromUtf16(item.caption), QString::fromLatin1(item.name),
                                    [this, operation] { run(operation); });
        steps_.append({action, operation});
    }
}

// The action is a child of this object and goes with it; the menus that show it do not own it.
QAction* RestructureCommands::addAction(const QString& caption, const QString& name, std::function<void()> handler)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    actions_.append(action);
    return action;
}

void RestructureCommands::addTo(QMenu* menu)
{
    menu->addActions(actions_);
}

void RestructureCommands::addAsContextMenu(QWidget* widget)
{
    // With this policy Qt builds the context menu from the widget's own actions, so no handler for
    // the menu event is needed.
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    widget->addActions(actions_);
}

void RestructureCommands::registerStates(ActionStates& states)
{
    for (const auto& [action, operation] : steps_) {
        const Restructure step = operation;
        // The condition reads the scenario each time it is asked, so it follows the current page.
        // It is the same test that run() makes.
        states.add(action, [this, step] {
            const auto& s = document_.scenario();
            return canRestructure(step, s.pageCount, s.currentPage);
        });
    }
}

void RestructureCommands::run(Restructure operation)
{
    const auto& s = document_.scenario();
    // Tested here as well because run() is public and can be called without going through an
    // enabled action.
    if (!canRestructure(operation, s.pageCount, s.currentPage))
        return;
    if (operation == Restructure::Delete &&
        !services_.askToDo(owner_,
                           QStringLiteral(u"%1ページを削除します。ほかのページの番号は詰められます。\r\nよろしいですか？")
                               .arg(s.currentPage),
                           QStringLiteral(u"確認"), QStringLiteral(u"削除"), false))
        return;
    Diagnostics dangling;
    // Must come before the change: s refers to the live scenario, whose page count and current
    // page may be different once the step is done.
    const std::vector<int> newNumber = pageNumbersAfter(operation, s.pageCount, s.currentPage);
    apply([&] { document_.restructurePages(operation, &dangling); });
    renumberJourneys(newNumber);
    emit pagesChanged();
    // Comes last, so the journeys are renumbered and the receivers of pagesChanged() have been
    // told before the message is shown.
    if (!dangling.empty())
        reportDanglingJumps(dangling.size());
}

void RestructureCommands::followHistory(HistoryCommands& history)
{
    // An undone or redone restructuring renumbers the journeys as it did.
    connect(&history, &HistoryCommands::pagesRenumbered, this, [this](const std::vector<int>& newNumber) {
        renumberJourneys(newNumber);
        emit pagesChanged();
    });
}

void RestructureCommands::renumberJourneys(const std::vector<int>& newNumber)
{
    const auto& path = document_.scenario().currentFilePath;
    std::string reason;
    // Without a file path or a table of new numbers there is nothing to rewrite. A failed rewrite
    // is reported, but the pages stay as changed.
    if (path.empty() || newNumber.empty() || renumberJourneyFile(std::filesystem::path(path), newNumber, &reason))
        return;
    services_.showMessage(owner_,
                          QStringLiteral(u"記録した道のページ番号を書き換えられませんでした: %1")
                              .arg(QString::fromStdString(reason)),
                          QStringLiteral(u"ページの構成"), true);
}

// The change holds references to locals of run(), which reads the count of dangling jumps right
// afterwards, so a runner has to carry it out before it returns.
void RestructureCommands::apply(const std::function<void()>& change)
{
    if (runner_)
        runner_(change);
    else
        change();
}

void RestructureCommands::reportDanglingJumps(std::size_t count)
{
    services_.showMessage(owner_,
                          QStringLiteral(u"削除したページへの移動や選択肢%1か所の移動先を「?」にしました。"
                                         u"問題の一覧に出ている場所で、移動先を書いてください。")
                              .arg(count),
                          QStringLiteral(u"ページの削除"), true);
    // The list of problems opens after the message that refers to it; without a shower set, only
    // the message appears.
    if (showProblems_)
        showProblems_();
}

} // namespace velmora
