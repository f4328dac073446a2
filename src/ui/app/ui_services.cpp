/*
 * Derives the optional questions and pickers from the ones an implementation must supply itself.
 * Each fallback calls another virtual function, so an override of a simpler one also takes effect
 * through the richer ones built on it.
 */
#include "ui/app/ui_services.h"

#include <QFileInfo>

namespace velmora {

bool UiServices::askToDo(QWidget* owner, const QString& text, const QString& title, const QString&, bool doIsDefault)
{
    return askOkCancel(owner, text, title, doIsDefault);
}

ChangedFileAnswer UiServices::askChangedFile(QWidget* owner, const QString& text, const QString& title)
{
    // A yes/no question has only two outcomes, so SaveAs never comes from here. Passing false
    // makes Cancel the default button.
    return askToDo(owner, text, title, QStringLiteral("上書きする"), false) ? ChangedFileAnswer::Overwrite
                                                                          : ChangedFileAnswer::Cancel;
}

QString UiServices::showSavePickerProposing(QWidget* owner, const QList<FileFilter>& filters,
                                            const QString& proposedPath)
{
    // Only the folder survives: "/a/b/x.ssf" opens the picker in "/a/b".
    return showSavePicker(owner, filters, QFileInfo(proposedPath).absolutePath());
}

QString UiServices::showSavePickerOfKind(QWidget* owner, const QList<FileFilter>& filters, const QString& proposedPath,
                                         const QString& initialFolder, int&)
{
    return proposedPath.isEmpty() ? showSavePicker(owner, filters, initialFolder)
                                  : showSavePickerProposing(owner, filters, proposedPath);
}

} // namespace velmora
