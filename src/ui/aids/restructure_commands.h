#pragma once
// The page restructuring items: insert an empty page before or after the
// current page, delete it (after a question), move it up or down. Each is one
// step of the document's history ("元に戻す" takes it back). The same actions
// stand in the ツール menu and in the page list's context menu.
#include <QList>
#include <QObject>
#include <functional>
#include <vector>

#include "core/document/restructure.h"

class QAction;
class QMenu;
class QWidget;

namespace velmora {

class ActionStates;
class Document;
class HistoryCommands;
class UiServices;

class RestructureCommands : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<void(const std::function<void()>&)>;

    // runner changes the document and shows the outcome (DocumentMirror::run).
    RestructureCommands(QWidget* owner, Document& document, UiServices& services, Runner runner);

    // Appends the items to menu; enabling is refreshed each time it opens.
    void addTo(QMenu* menu);
    // Makes the items the context menu of widget (the page list).
    void addAsContextMenu(QWidget* widget);
    QList<QAction*> actions() const { return actions_; }

    // Enables each item for the current page, from now on.
    void registerStates(ActionStates& states);
    // After a deletion that set jumps to "?": shows where they are.
    void setProblemsShower(std::function<void()> show) { showProblems_ = std::move(show); }
    // Follows the history's undo and redo of restructurings (journeys).
    void followHistory(HistoryCommands& history);

    void run(Restructure operation);

signals:
    // After a step or its undo changed the pages.
    void pagesChanged();

private:
    QAction* addAction(const QString& caption, const QString& name, std::function<void()> handler);
    void apply(const std::function<void()>& change);
    void reportDanglingJumps(std::size_t count);
    // The journeys beside the scenario follow the pages (core/files/journey_file.h).
    void renumberJourneys(const std::vector<int>& newNumber);

    QWidget* owner_;
    Document& document_;
    UiServices& services_;
    Runner runner_;
    QList<QAction*> actions_;
    QList<std::pair<QAction*, Restructure>> steps_;
    std::function<void()> showProblems_;
};

} // namespace velmora
