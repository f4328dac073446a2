/*
 * Declares the implementation of UiServices that puts real dialogs before the user. The class has
 * no data members, and callers reach it through the base class, so another implementation can
 * answer in its place. The owner passed to each call becomes the dialog's parent.
 */
#pragma once
// The real message boxes and file pickers: QMessageBox and QFileDialog.
#include "ui/app/ui_services.h"

namespace velmora {

class QtUiServices : public UiServices {
public:
    bool askOkCancel(QWidget* owner, const QString& text, const QString& title, bool okIsDefault) override;
    void showMessage(QWidget* owner, const QString& text, const QString& title, bool warning) override;
    SaveChangesAnswer askSaveChanges(QWidget* owner) override;
    // Three outcomes: overwrite, save under another name, or cancel. Enter chooses another name.
    ChangedFileAnswer askChangedFile(QWidget* owner, const QString& text, const QString& title) override;
    QString showOpenPicker(QWidget* owner, const QList<FileFilter>& filters, const QString& initialFolder) override;
    QString showSavePicker(QWidget* owner, const QList<FileFilter>& filters, const QString& initialFolder) override;
    bool askRestore(QWidget* owner, const QString& text, const QString& title) override;
    // The result is an index into items, or -1 when nothing was chosen.
    int chooseItem(QWidget* owner, const QString& title, const QString& label, const QStringList& items) override;
    // askOkCancel is this same question with "OK" as the caption.
    bool askToDo(QWidget* owner, const QString& text, const QString& title, const QString& doCaption,
                 bool doIsDefault) override;
    QString showSavePickerProposing(QWidget* owner, const QList<FileFilter>& filters,
                                    const QString& proposedPath) override;
    QString showFolderPicker(QWidget* owner, const QString& title, const QString& initialFolder) override;
    // filter goes in as the starting index and comes back as the chosen one; it is unchanged on
    // cancel.
    QString showSavePickerOfKind(QWidget* owner, const QList<FileFilter>& filters, const QString& proposedPath,
                                 const QString& initialFolder, int& filter) override;
};

// The name filter Qt's file dialog shows for one filter pair.
QString nameFilterText(const FileFilter& filter);

} // namespace velmora
