/*
 * Builds the program's modal dialogs, runs each one and turns the user's choice into a plain
 * result. The file pickers share pickFile, which differs by accept mode, proposed name and an
 * optional filter index; the questions are message boxes with their own captions. Each dialog
 * lives on the stack for one call, so nothing is kept between calls. Leaving a dialog without a
 * choice gives the cautious result: an empty path, false, -1 or Cancel.
 */
#include "ui/app/qt_ui_services.h"

#include "ui/app/dialog_frame.h"
#include "ui/app/picker_columns.h"

#include <QFileDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace velmora {

namespace {

// Returns the chosen path, or an empty string when the user cancels. filter may be null; otherwise
// it is read as the index of the filter to start with and receives the index of the one in use on
// acceptance.
QString pickFile(QWidget* owner, const QList<FileFilter>& filters, const QString& initialFolder,
                 QFileDialog::AcceptMode mode, const QString& proposedName = QString(), int* filter = nullptr)
{
    QFileDialog dialog(owner);
    useDialogFrame(&dialog);
    showDatesInProgramLocale(dialog);
    dialog.setAcceptMode(mode);
    // Opening takes only existing files; saving takes new names and leaves the
    // question about replacing a file to the caller.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDirectory(initialFolder);
    QStringList names;
    for (const FileFilter& filter : filters)
        names.append(nameFilterText(filter));
    dialog.setNameFilters(names);
    // An index outside the list falls back to the first filter: with three filters, 2 picks the
    // last one, while 3 or -1 picks the first.
    if (!names.isEmpty())
        dialog.selectNameFilter(filter && *filter >= 0 && *filter < names.size() ? names[*filter] : names.first());
    // A bare file name is taken within the folder set above, so the directory has to be set before
    // this.
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // Reached only on acceptance, so a cancelled dialog leaves the caller's index as it was. The
    // lookup is by text: two filters with the same text both report the first one's index, and a
    // text not in the list gives -1.
    if (filter)
        *filter = static_cast<int>(names.indexOf(dialog.selectedNameFilter()));
    return dialog.selectedFiles().first();
}

} // namespace

// A description that already ends with its pattern is kept, so the pattern isn't shown twice:
// "Text (*.txt)" with "*.txt" stays as it is, while "Text" becomes "Text (*.txt)". pickFile
// compares these exact texts to find the chosen filter.
QString nameFilterText(const FileFilter& filter)
{
    // Qt reads the patterns from the parentheses at the end of the text.
    if (filter.description.endsWith(QStringLiteral("(") + filter.pattern + QStringLiteral(")")))
        return filter.description;
    return filter.description + QStringLiteral(" (") + filter.pattern + QStringLiteral(")");
}

bool QtUiServices::askOkCancel(QWidget* owner, const QString& text, const QString& title, bool okIsDefault)
{
    return askToDo(owner, text, title, QStringLiteral("OK"), okIsDefault);
}

// True only when the button with doCaption was pressed. Escape and closing the box count as
// cancel, whichever button Enter is set to.
bool QtUiServices::askToDo(QWidget* owner, const QString& text, const QString& title, const QString& doCaption,
                           bool okIsDefault)
{
    // Created with NoButton so that just the buttons added below appear, with these captions.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, owner);
    useDialogFrame(&box);
    QPushButton* ok = box.addButton(doCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(okIsDefault ? ok : cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // With custom buttons the return value of exec doesn't identify the choice, so the clicked
    // button itself is compared.
    return box.clickedButton() == ok;
}

void QtUiServices::showMessage(QWidget* owner, const QString& text, const QString& title, bool warning)
{
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon, title, text, QMessageBox::NoButton, owner);
    useDialogFrame(&box);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // The single button is also the escape button, so Enter, Escape and closing the box all end
    // the message.
    box.setEscapeButton(ok);
    box.exec();
}

SaveChangesAnswer QtUiServices::askSaveChanges(QWidget* owner)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Velmora  for HSP"), QStringLiteral("変更を保存しますか？"),
                    QMessageBox::NoButton, owner);
    useDialogFrame(&box);
    QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("保存しない"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveChangesAnswer::Save;
    if (box.clickedButton() == discard)
        return SaveChangesAnswer::Discard;
    // Everything that is neither save nor discard ends here, Escape and the close button included,
    // so changes are dropped only by an explicit choice.
    return SaveChangesAnswer::Cancel;
}

ChangedFileAnswer QtUiServices::askChangedFile(QWidget* owner, const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, owner);
    useDialogFrame(&box);
    QPushButton* overwrite = box.addButton(QStringLiteral("上書きする(&O)"), QMessageBox::DestructiveRole);
    QPushButton* saveAs = box.addButton(QStringLiteral("名前をつけて保存(&A)"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    // The captions carry an access key mark such as "(&O)"; the names for screen readers leave it
    // out, and the descriptions tell what happens to the file on disk.
    overwrite->setAccessibleName(QStringLiteral("上書きする"));
    overwrite->setAccessibleDescription(QStringLiteral("ほかのプログラムが書いた内容を、このウィンドウのシナリオで置き換えます"));
    saveAs->setAccessibleName(QStringLiteral("名前をつけて保存"));
    saveAs->setAccessibleDescription(QStringLiteral("ディスク上のファイルは残し、別のファイルに保存します"));
    // Enter never replaces the other program's work.
    box.setDefaultButton(saveAs);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == overwrite)
        return ChangedFileAnswer::Overwrite;
    if (box.clickedButton() == saveAs)
        return ChangedFileAnswer::SaveAs;
    return ChangedFileAnswer::Cancel;
}

QString QtUiServices::showOpenPicker(QWidget* owner, const QList<FileFilter>& filters, const QString& initialFolder)
{
    return pickFile(owner, filters, initialFolder, QFileDialog::AcceptOpen);
}

// Splits the proposed path into the folder to open and the name to fill in: "/games/story.hsp"
// opens /games with story.hsp entered. A relative path is resolved against the working directory.
QString QtUiServices::showSavePickerProposing(QWidget* owner, const QList<FileFilter>& filters,
                                             const QString& proposedPath)
{
    const QFileInfo proposed(proposedPath);
    return pickFile(owner, filters, proposed.absolutePath(), QFileDialog::AcceptSave, proposed.fileName());
}

// A proposed path takes precedence, and its folder is then used instead of initialFolder. filter
// is both the starting choice and the result, and keeps its value on cancel.
QString QtUiServices::showSavePickerOfKind(QWidget* owner, const QList<FileFilter>& filters,
                                          const QString& proposedPath, const QString& initialFolder, int& filter)
{
    if (proposedPath.isEmpty())
        return pickFile(owner, filters, initialFolder, QFileDialog::AcceptSave, QString(), &filter);
    const QFileInfo proposed(proposedPath);
    return pickFile(owner, filters, proposed.absolutePath(), QFileDialog::AcceptSave, proposed.fileName(), &filter);
}

QString QtUiServices::showSavePicker(QWidget* owner, const QList<FileFilter>& filters, const QString& initialFolder)
{
    return pickFile(owner, filters, initialFolder, QFileDialog::AcceptSave);
}

// Escape and closing the box answer the same as 復元しない, so false doesn't tell an explicit refusal
// from a dismissed question.
bool QtUiServices::askRestore(QWidget* owner, const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, owner);
    useDialogFrame(&box);
    QPushButton* restore = box.addButton(QStringLiteral("復元する(&R)"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("復元しない(&N)"), QMessageBox::RejectRole);
    restore->setAccessibleName(QStringLiteral("復元する"));
    keep->setAccessibleName(QStringLiteral("復元しない"));
    box.setDefaultButton(restore);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == restore;
}

// Returns the row of the chosen item, counted from 0, or -1 on cancel. With an empty list there is
// no current row, so accepting gives -1 too.
int QtUiServices::chooseItem(QWidget* owner, const QString& title, const QString& label, const QStringList& items)
{
    QDialog dialog(owner);
    useDialogFrame(&dialog);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* caption = new QLabel(label, &dialog);
    auto* list = new QListWidget(&dialog);
    list->addItems(items);
    list->setAccessibleName(label);
    // Selects the first item so that Enter has something to open at once.
    list->setCurrentRow(0);
    caption->setBuddy(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* open = buttons->addButton(QStringLiteral("開く"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    open->setDefault(true);
    layout->addWidget(caption);
    layout->addWidget(list);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating an item, by double click or Enter for instance, accepts the dialog as the 開く
    // button does.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    list->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    // Read while the dialog still exists, since it owns the list and destroys it on return.
    return list->currentRow();
}

QString QtUiServices::showFolderPicker(QWidget* owner, const QString& title, const QString& initialFolder)
{
    QFileDialog dialog(owner, title, initialFolder);
    useDialogFrame(&dialog);
    dialog.setFileMode(QFileDialog::Directory);
    // ShowDirsOnly takes effect only in the Directory file mode set above.
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace velmora
