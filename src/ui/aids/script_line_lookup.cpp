/*
 * Turns a script line number into a jump to the scenario line that made it. ask() gets the number
 * from a dialog and passes it to goToScriptLine(), which looks up the origin in the current page
 * texts and either shows that place through the runner or tells the user there is none.
 */
#include "ui/aids/script_line_lookup.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>

#include "core/document/scenario.h"
#include "generator/script_line_table.h"
#include "ui/app/dialog_frame.h"
#include "ui/app/ui_services.h"

namespace velmora {

ScriptLineLookup::ScriptLineLookup(QWidget* owner, Document& document, UiServices& services, Runner runner,
                                   QMenu* menu)
    : QObject(owner), owner_(owner), document_(document), services_(services), runner_(std::move(runner))
{
    QAction* item = menu->addAction(QStringLiteral(u"スクリプトの行から探す(&G)..."));
    item->setObjectName(QStringLiteral("toolsScriptLine"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(item, &QAction::triggered, this, &ScriptLineLookup::ask);
}

bool ScriptLineLookup::goToScriptLine(long line)
{
    // Worked out from the texts as they are now, so after an edit the same number can lead to
    // another line. Page 0 in the result means no origin.
    const ScriptLineOrigin origin = originOfScriptLine(document_.scenario().pageTexts, line);
    if (origin.page == 0) {
        services_.showMessage(owner_,
                              QStringLiteral(u"スクリプトの %1 行目はシナリオのどの行からも作られていません。\r\n"
                                             u"（実行用の共通部分、ページのラベル、ENDの行、またはスクリプトの外です）")
                                  .arg(line),
                              QStringLiteral(u"スクリプトの行から探す"), false);
        return false;
    }
    // origin is held by reference, so the runner has to call this before it returns.
    runner_([&] { document_.showPageLine(origin.page, origin.line); });
    return true;
}

void ScriptLineLookup::ask()
{
    QInputDialog dialog(owner_);
    useDialogFrame(&dialog);
    dialog.setObjectName(QStringLiteral("scriptLineDialog"));
    dialog.setWindowTitle(QStringLiteral(u"スクリプトの行から探す"));
    dialog.setLabelText(QStringLiteral(u"HSPが示したスクリプトの行番号:"));
    dialog.setInputMode(QInputDialog::IntInput);
    // Starts at 1, the first script line, and stays within int, which intValue() returns.
    dialog.setIntRange(1, 99999999);
    dialog.setIntValue(1);
    dialog.setOkButtonText(QStringLiteral(u"移動"));
    dialog.setCancelButtonText(QStringLiteral(u"キャンセル"));
    // The number box, inside the dialog's spin box, by the label's words.
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>())
        box->setAccessibleName(QStringLiteral(u"HSPが示したスクリプトの行番号"));
    if (dialog.exec() == QDialog::Accepted)
        goToScriptLine(dialog.intValue());
}

} // namespace velmora
