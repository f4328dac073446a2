#pragma once
// What the dialog and insertion tests share: scripted message boxes and
// pickers, a way to act on a modal dialog once it is open, and small picture
// files to measure.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "ui/app/ui_services.h"

namespace velmora {
class CommandInsertion;
}

namespace velmora::test {

// Answers pickers from a queue (an empty answer once the queue is empty) and
// records every message box and picker call. Unlike ScriptedUiServices
// (support/scripted_ui_services.h, used with the whole window) it answers OK
// to every question and counts nothing as unexpected; the dialog tests rely
// on that, so the two are kept apart rather than merged.
class DialogScriptedServices : public UiServices {
public:
    struct Message {
        QString text;
        QString title;
    };
    struct PickerCall {
        QWidget* owner;
        QList<FileFilter> filters;
        QString initialFolder;
    };

    QStringList openAnswers;
    QList<Message> messages;
    QList<PickerCall> pickerCalls;

    bool askOkCancel(QWidget*, const QString& text, const QString& title, bool) override;
    void showMessage(QWidget*, const QString& text, const QString& title, bool) override;
    SaveChangesAnswer askSaveChanges(QWidget*) override { return SaveChangesAnswer::Cancel; }
    QString showOpenPicker(QWidget* owner, const QList<FileFilter>& filters, const QString& initialFolder) override;
    QString showSavePicker(QWidget* owner, const QList<FileFilter>& filters, const QString& initialFolder) override;
};

// Runs action on the modal dialog that the code under test is about to open,
// as soon as it is shown (from the event loop of its exec()).
void whenModal(std::function<void(QDialog*)> action);

// Looks up a child by objectName and type; fails the test when missing.
template <typename T>
T* child(QWidget* parent, const QString& name)
{
    return parent->findChild<T*>(name);
}

// Writes a picture of width × height pixels in a Qt format ("PNG", "BMP", "JPG")
// or the head of a MAG picture ("MAG"); returns its path.
QString writePicture(const QString& folder, const QString& fileName, int width, int height, const char* format);

// Runs the command menu row with this object name (e.g. "mnustop") as the
// window's menu item does; a heading does nothing. False when no item of the
// menu has the name.
bool runMenuItem(CommandInsertion& insertion, const QString& menuItemName);

} // namespace velmora::test
