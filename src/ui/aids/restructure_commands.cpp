#include "ui/aids/restructure_commands.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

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
        !services_.askOkCancel(owner_,
                               QStringLiteral(u"%1ページを削除します。ほかのページの番号は詰められます。\r\nよろしいですか？")
                                   .arg(s.currentPage),
                               QStringLiteral(u"確認"), false))
        return;
    Diagnostics dangling;
    apply([&] { document_.restructurePages(operation, &dangling); });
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
    updateEnabled();
    emit pagesChanged();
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
