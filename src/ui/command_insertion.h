#pragma once
// Runs the items of the command menu "コマンドの挿入(&C)": direct insertions and
// the dialogs that collect values for a command line. The text comes from the
// core's builders; it replaces the editor's selection through the Document.
#include <QObject>
#include <QString>

class QWidget;

namespace velmora {

class Document;
class UiServices;

class CommandInsertion : public QObject {
    Q_OBJECT
public:
    CommandInsertion(QWidget* owner, Document& document, UiServices& services, QObject* parent = nullptr);

    // Runs the command of the menu item with this objectName (e.g. "mnustop",
    // "mnuchoice"). False when the name is not an insertion item.
    bool trigger(const QString& menuItemName);

private:
    QWidget* owner_;
    Document& document_;
    UiServices& services_;
};

} // namespace velmora
