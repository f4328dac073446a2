#pragma once
// Message boxes and file pickers go through these interfaces, so that tests
// answer them instead of a person. The window gets the real ones from
// QtUiServices; tests install a scripted implementation.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace velmora {

// One line of a picker's filter list: "シナリオソースファイル(*.ssf)" with "*.ssf".
struct FileFilter {
    QString description;
    QString pattern;
};

enum class SaveChangesAnswer { Save, Discard, Cancel };
// Saving over a file that changed on disk: 上書きする / 名前をつけて保存 / キャンセル.
enum class ChangedFileAnswer { Overwrite, SaveAs, Cancel };

class UiServices {
public:
    virtual ~UiServices() = default;

    // A message box with OK and Cancel; true for OK. okIsDefault picks the default button.
    virtual bool askOkCancel(QWidget* owner, const QString& text, const QString& title, bool okIsDefault) = 0;
    // A question whose accepting button says what it does ("削除" and
    // キャンセル rather than OK and キャンセル); true when accepted. By default
    // the OK/Cancel box.
    virtual bool askToDo(QWidget* owner, const QString& text, const QString& title, const QString& doCaption,
                         bool doIsDefault);
    // A message box with the single button OK. warning selects the warning icon.
    virtual void showMessage(QWidget* owner, const QString& text, const QString& title, bool warning) = 0;
    // "変更を保存しますか？" with 保存 / 保存しない / キャンセル.
    virtual SaveChangesAnswer askSaveChanges(QWidget* owner) = 0;

    // File pickers: the full path chosen, or an empty string on cancel. The first
    // filter is selected; initialFolder is where the picker opens.
    virtual QString showOpenPicker(QWidget* owner, const QList<FileFilter>& filters, const QString& initialFolder) = 0;
    virtual QString showSavePicker(QWidget* owner, const QList<FileFilter>& filters, const QString& initialFolder) = 0;

    // The offer of unsaved work found after a crash: 復元する (the default
    // button) or 復元しない. True to restore. By default an OK/Cancel box.
    virtual bool askRestore(QWidget* owner, const QString& text, const QString& title)
    {
        return askOkCancel(owner, text, title, true);
    }
    // A list to pick one item from, the first selected: the index picked, or
    // -1 on cancel. By default nothing is picked.
    virtual int chooseItem(QWidget* owner, const QString& title, const QString& label, const QStringList& items)
    {
        return -1;
    }
    // The question before saving over a file that another program changed
    // since it was read or saved. By default a question whose accepting
    // button overwrites.
    virtual ChangedFileAnswer askChangedFile(QWidget* owner, const QString& text, const QString& title);
    // The save picker opened in the folder of proposedPath with its file name
    // filled in. By default the plain save picker in that folder.
    virtual QString showSavePickerProposing(QWidget* owner, const QList<FileFilter>& filters,
                                            const QString& proposedPath);
    // A folder picker opened at initialFolder: the folder chosen (it may be
    // made in the picker), or an empty string on cancel. By default nothing
    // is picked.
    virtual QString showFolderPicker(QWidget* owner, const QString& title, const QString& initialFolder)
    {
        return QString();
    }
    // The save picker whose rows of filters choose the kind of file: opened
    // as showSavePickerProposing opens (as showSavePicker in initialFolder
    // when proposedPath is empty) with the row filter selected; filter gets
    // the row selected when it closed. By default the pickers above, the row
    // left as it was.
    virtual QString showSavePickerOfKind(QWidget* owner, const QList<FileFilter>& filters, const QString& proposedPath,
                                         const QString& initialFolder, int& filter);
};

} // namespace velmora
