#pragma once
// UiServices for tests: every message box and picker is recorded and answered
// from queues the test fills beforehand. A question with no answer queued is
// recorded as unexpected and answered Cancel (or the empty path), so a test
// never blocks on a real dialog.
#include <QList>
#include <QQueue>
#include <QString>

#include "ui/app/ui_services.h"

namespace velmora::testing {

struct ShownBox {
    enum Kind { OkCancel, Message, SaveChanges, OpenPicker, SavePicker, Restore, Choice, FolderPicker, ChangedFile } kind;
    QString text;
    QString title;
    bool okIsDefault = false;   // OkCancel
    bool warning = false;       // Message
    QList<FileFilter> filters;  // pickers
    QString initialFolder;      // pickers
    QStringList items;          // Choice
    QString proposedName;       // save picker with a proposed file
    int filter = -1;            // the row selected when a save picker of kinds opened
};

class ScriptedUiServices : public UiServices {
public:
    QQueue<bool> okCancelAnswers;
    QQueue<SaveChangesAnswer> saveChangesAnswers;
    QQueue<ChangedFileAnswer> changedFileAnswers;
    QQueue<QString> openPaths;
    QQueue<QString> savePaths;
    QQueue<int> saveFilterRows;   // the row a save picker of kinds closes with; none: the row it opened with
    QQueue<bool> restoreAnswers;
    QQueue<int> choiceAnswers;
    QQueue<QString> folderPaths;

    QList<ShownBox> shown;
    int unexpected = 0;

    bool askOkCancel(QWidget* owner, const QString& text, const QString& title, bool okIsDefault) override;
    void showMessage(QWidget* owner, const QString& text, const QString& title, bool warning) override;
    SaveChangesAnswer askSaveChanges(QWidget* owner) override;
    ChangedFileAnswer askChangedFile(QWidget* owner, const QString& text, const QString& title) override;
    QString showOpenPicker(QWidget* owner, const QList<FileFilter>& filters, const QString& initialFolder) override;
    QString showSavePicker(QWidget* owner, const QList<FileFilter>& filters, const QString& initialFolder) override;
    bool askRestore(QWidget* owner, const QString& text, const QString& title) override;
    int chooseItem(QWidget* owner, const QString& title, const QString& label, const QStringList& items) override;
    QString showSavePickerProposing(QWidget* owner, const QList<FileFilter>& filters,
                                    const QString& proposedPath) override;
    QString showFolderPicker(QWidget* owner, const QString& title, const QString& initialFolder) override;
    QString showSavePickerOfKind(QWidget* owner, const QList<FileFilter>& filters, const QString& proposedPath,
                                 const QString& initialFolder, int& filter) override;

    // The boxes of one kind, in order.
    QList<ShownBox> of(ShownBox::Kind kind) const;
    // True when every queued answer was used and nothing unexpected was asked.
    bool allAnswered() const;
};

} // namespace velmora::testing
