#include "ui/aids/restructure_commands.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "core/journey_file.h"
#include "core/restructure_history.h"
#include "core/scenario.h"
#include "ui/app/ui_services.h"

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
    for (const Item& item : items) {
        Restructure operation = item.operation;
        QAction* action = addAction(QString::fromUtf16(item.caption), QString::fromLatin1(item.name), {},
                                    [this, operation] { run(operation); });
        steps_.append({action, operation});
    }
    undo_ = addAction(QStringLiteral(u"元に戻す(&Z)"), QStringLiteral("toolsUndoRestructure"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { undo(); });
    undo_->setToolTip(QStringLiteral(u"ページの挿入・削除・移動を元に戻します"));
    updateEnabled();
}

QAction* RestructureCommands::addAction(const QString& caption, const QString& name, const QKeySequence& keys,
                                        std::function<void()> handler)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    actions_.append(action);
    return action;
}

void RestructureCommands::addTo(QMenu* menu)
{
    menu->addActions(actions_);
    owner_->addActions(actions_);   // the shortcut works while the menu is closed
    connect(menu, &QMenu::aboutToShow, this, &RestructureCommands::updateEnabled);
}

void RestructureCommands::addAsContextMenu(QWidget* widget)
{
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    widget->addActions(actions_);
}

void RestructureCommands::updateEnabled()
{
    const auto& s = document_.scenario();
    for (const auto& [action, operation] : steps_)
        action->setEnabled(canRestructure(operation, s.pageCount, s.currentPage));
    undo_->setEnabled(document_.canUndoRestructure());
}

void RestructureCommands::run(Restructure operation)
{
    const auto& s = document_.scenario();
    if (!canRestructure(operation, s.pageCount, s.currentPage))
        return;
    if (operation == Restructure::Delete &&
        !services_.askToDo(owner_,
                           QStringLiteral(u"%1ページを削除します。ほかのページの番号は詰められます。\r\nよろしいですか？")
                               .arg(s.currentPage),
                           QStringLiteral(u"確認"), QStringLiteral(u"削除"), false))
        return;
    Diagnostics dangling;
    const std::vector<int> newNumber = pageNumbersAfter(operation, s.pageCount, s.currentPage);
    apply([&] { document_.restructurePages(operation, &dangling); });
    renumberJourneys(newNumber);
    journeyMaps_.push_back(newNumber);
    if (journeyMaps_.size() > RestructureHistory::Limit)
        journeyMaps_.erase(journeyMaps_.begin());
    updateEnabled();
    emit pagesChanged();
    if (!dangling.empty())
        reportDanglingJumps(dangling.size());
}

void RestructureCommands::undo()
{
    if (!document_.canUndoRestructure()) {
        updateEnabled();
        return;
    }
    apply([this] { document_.undoRestructure(); });
    if (!journeyMaps_.empty()) {
        // Back again: each page that took a number gives it back.
        const std::vector<int>& step = journeyMaps_.back();
        std::vector<int> back(static_cast<std::size_t>(document_.scenario().pageCount + 1), 0);
        for (std::size_t old = 0; old < step.size(); ++old)
            if (step[old] > 0 && static_cast<std::size_t>(step[old]) <= back.size())
                back[static_cast<std::size_t>(step[old] - 1)] = static_cast<int>(old + 1);
        renumberJourneys(back);
        journeyMaps_.pop_back();
    }
    updateEnabled();
    emit pagesChanged();
}

void RestructureCommands::renumberJourneys(const std::vector<int>& newNumber)
{
    const auto& path = document_.scenario().currentFilePath;
    std::string reason;
    if (path.empty() || newNumber.empty() || renumberJourneyFile(std::filesystem::path(path), newNumber, &reason))
        return;
    services_.showMessage(owner_,
                          QStringLiteral(u"記録した道のページ番号を書き換えられませんでした: %1")
                              .arg(QString::fromStdString(reason)),
                          QStringLiteral(u"ページの構成"), true);
}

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
                          QStringLiteral(u"削除したページへの移動や選択肢が%1か所に残っています。"
                                         u"問題の一覧で確かめて、移動先を直してください。")
                              .arg(count),
                          QStringLiteral(u"ページの削除"), true);
}

} // namespace velmora
