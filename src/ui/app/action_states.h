#pragma once
// The one place that sets which actions and buttons of the main window are
// enabled. Each part of the window registers its items with the condition
// that enables them; update() applies every condition and runs after each
// change the window shows (DocumentMirror::shown). The conditions must be
// cheap: none may copy or walk the whole scenario.
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QWidget;

namespace velmora {

class ActionStates : public QObject {
    Q_OBJECT
public:
    using Condition = std::function<bool()>;

    explicit ActionStates(QObject* parent = nullptr) : QObject(parent) {}

    // Registers an item and sets its state at once. An item destroyed
    // later is skipped.
    void add(QAction* action, Condition enabled);
    void add(QWidget* widget, Condition enabled);

    void update();

private:
    struct Row {
        QPointer<QObject> item;
        Condition enabled;
    };
    std::vector<Row> rows_;
};

} // namespace velmora
