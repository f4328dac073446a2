/*
 * Stands in for the editor's dialogs in tests. Each question is first recorded in shown and then
 * takes the next answer from its own queue; with that queue empty it adds to unexpected and gives
 * the cancelling answer. The two richer save pickers go through showSavePicker() and then complete
 * the box it has just recorded. A test fills the queues before it acts, and afterwards looks at
 * shown, of() and allAnswered().
 */
#include "support/scripted_ui_services.h"

#include <QFileInfo>

namespace velmora::testing {

bool ScriptedUiServices::askOkCancel(QWidget*, const QString& text, const QString& title, bool okIsDefault)
{
    // The values follow the order of ShownBox's fields, here and in the other methods; a field
    // added in the middle of the struct would shift them.
    shown.append({ShownBox::OkCancel, text, title, okIsDefault, false, {}, {}, {}});
    if (okCancelAnswers.isEmpty()) {
        ++unexpected;
        return false;
    }
    return okCancelAnswers.dequeue();
}

// A message has no answer to give, so it never counts as unexpected; a test that cares must look
// for it in shown.
void ScriptedUiServices::showMessage(QWidget*, const QString& text, const QString& title, bool warning)
{
    shown.append({ShownBox::Message, text, title, false, warning, {}, {}, {}});
}

SaveChangesAnswer ScriptedUiServices::askSaveChanges(QWidget*)
{
    // The caller passes no text for this question, so a fixed one is recorded.
    shown.append({ShownBox::SaveChanges, QStringLiteral("変更を保存しますか？"), {}, false, false, {}, {}, {}});
    if (saveChangesAnswers.isEmpty()) {
        ++unexpected;
        return SaveChangesAnswer::Cancel;
    }
    return saveChangesAnswers.dequeue();
}

ChangedFileAnswer ScriptedUiServices::askChangedFile(QWidget*, const QString& text, const QString& title)
{
    shown.append({ShownBox::ChangedFile, text, title, false, true, {}, {}, {}});
    if (changedFileAnswers.isEmpty()) {
        ++unexpected;
        return ChangedFileAnswer::Cancel;
    }
    return changedFileAnswers.dequeue();
}

QString ScriptedUiServices::showOpenPicker(QWidget*, const QList<FileFilter>& filters, const QString& initialFolder)
{
    shown.append({ShownBox::OpenPicker, {}, {}, false, false, filters, initialFolder, {}});
    if (openPaths.isEmpty()) {
        ++unexpected;
        return QString();
    }
    return openPaths.dequeue();
}

QString ScriptedUiServices::showSavePicker(QWidget*, const QList<FileFilter>& filters, const QString& initialFolder)
{
    shown.append({ShownBox::SavePicker, {}, {}, false, false, filters, initialFolder, {}});
    if (savePaths.isEmpty()) {
        ++unexpected;
        return QString();
    }
    return savePaths.dequeue();
}

bool ScriptedUiServices::askRestore(QWidget*, const QString& text, const QString& title)
{
    shown.append({ShownBox::Restore, text, title, true, false, {}, {}, {}});
    if (restoreAnswers.isEmpty()) {
        ++unexpected;
        return false;
    }
    return restoreAnswers.dequeue();
}

int ScriptedUiServices::chooseItem(QWidget*, const QString& title, const QString& label, const QStringList& items)
{
    // The label is recorded as the box's text.
    shown.append({ShownBox::Choice, label, title, false, false, {}, {}, items});
    if (choiceAnswers.isEmpty()) {
        ++unexpected;
        // No row chosen; 0 would be the first item.
        return -1;
    }
    return choiceAnswers.dequeue();
}

QString ScriptedUiServices::showFolderPicker(QWidget*, const QString& title, const QString& initialFolder)
{
    shown.append({ShownBox::FolderPicker, {}, title, false, false, {}, initialFolder, {}, {}});
    if (folderPaths.isEmpty()) {
        ++unexpected;
        return QString();
    }
    return folderPaths.dequeue();
}

QString ScriptedUiServices::showSavePickerProposing(QWidget* owner, const QList<FileFilter>& filters,
                                                   const QString& proposedPath)
{
    // The proposal is split for the record: /game/a.ssf gives the folder /game and the name a.ssf.
    // The returned path still comes from savePaths, not from the proposal.
    const QFileInfo proposed(proposedPath);
    const QString path = showSavePicker(owner, filters, proposed.absolutePath());
    // This relies on showSavePicker() having just appended its box, answered or not.
    shown.last().proposedName = proposed.fileName();
    return path;
}

QString ScriptedUiServices::showSavePickerOfKind(QWidget* owner, const QList<FileFilter>& filters,
                                                const QString& proposedPath, const QString& initialFolder, int& filter)
{
    // initialFolder counts only when no path is proposed; otherwise the folder comes from the
    // proposed path.
    const QString path = proposedPath.isEmpty() ? showSavePicker(owner, filters, initialFolder)
                                                : showSavePickerProposing(owner, filters, proposedPath);
    // filter is both input and output: the row the picker opens with is recorded before a queued
    // row replaces it. The row is replaced even when the path comes back empty.
    shown.last().filter = filter;
    if (!saveFilterRows.isEmpty())
        filter = saveFilterRows.dequeue();
    return path;
}

// Gives copies in the order shown, including boxes that found no answer queued.
QList<ShownBox> ScriptedUiServices::of(ShownBox::Kind kind) const
{
    QList<ShownBox> boxes;
    for (const ShownBox& box : shown) {
        if (box.kind == kind)
            boxes.append(box);
    }
    return boxes;
}

bool ScriptedUiServices::allAnswered() const
{
    // Checks both directions: a question that found its queue empty, and an answer left over
    // because its question never came.
    return unexpected == 0 && okCancelAnswers.isEmpty() && saveChangesAnswers.isEmpty() && changedFileAnswers.isEmpty()
        && openPaths.isEmpty() && savePaths.isEmpty() && restoreAnswers.isEmpty() && choiceAnswers.isEmpty()
        && folderPaths.isEmpty();
}

} // namespace velmora::testing
