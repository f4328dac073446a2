#pragma once
// The dock "問題" that lists the checker's findings for the whole scenario.
// It checks again a short pause after the last change (so typing is never
// held up), re-checking only the pages that changed (by the Document's change
// stamps); Enter or a double-click on a row goes to its page and selects its
// span in the editor. The list follows the findings as a change: only the
// rows of pages whose findings changed are updated, added or removed, and
// nothing while the panel is hidden (it catches up when shown).
#include <QDockWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/checking/checker.h"
#include "ui/aids/prefix_counts.h"

class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QLabel;

namespace velmora {

class Document;

class ProblemsPanel : public QDockWidget {
    Q_OBJECT
public:
    // Runs a change of the Document so that the window shows its outcome
    // (the main window's DocumentMirror::run). Without one, it runs directly.
    using Runner = std::function<void(const std::function<void()>&)>;

    explicit ProblemsPanel(Document& document, QWidget* parent = nullptr);
    ~ProblemsPanel() override;

    void setRunner(Runner runner) { runner_ = std::move(runner); }
    void setPause(int milliseconds);

    // Something may have changed: check again after the pause.
    void scheduleCheck();
    // Checks now; the list shows the result.
    void checkNow();

    // Every finding in the order of the list, made when asked for (it is
    // the whole scenario's; the list and the colouring do not need it).
    const Findings& findings() const;
    // The findings on one page's lines, for the editor's colouring.
    std::vector<Diagnostic> pageDiagnostics(int page) const;
    // Goes to the place of finding index (a row of the list).
    void goTo(int index);

    QTreeWidget* list() const { return list_; }
    // Test hook: how many times a page's group of findings was made (for a
    // check, for its rows, for the colouring) since the panel was made.
    std::size_t groupsMade() const { return groupsMade_; }
    // Adds a part below the list (the route search's findings); the panel owns it.
    void addSection(QWidget* section);
    // Gives the list the keyboard (the panel floats in a window of its own).
    void focusList();

signals:
    // Esc on the list, or a finding was gone to: the keys belong to the editor again.
    void leaveRequested();
    // The findings were checked again (and may have changed).
    void findingsChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What a page's group of findings holds, kept instead of the group
    // itself (the checker keeps the findings).
    struct GroupTally {
        int size = 0;
        int bySeverity[3] = {0, 0, 0};
    };

    class Row;

    bool syncChecker(std::vector<int>& changedPages);
    void regroup(const std::vector<int>& pages);
    Findings pageGroup(std::size_t page) const;
    Findings makeGroup(std::size_t page) const;
    QString rowMessage(std::size_t page, int offset) const;
    void setTally(std::size_t page, const Findings& group);
    void markRows(std::size_t page);
    bool rowsFollow() const;
    void showRows();
    void showPageRows(std::size_t page, QList<QTreeWidgetItem*>* appended);
    void showSummary();
    void goToItem();

    Document& document_;
    Runner runner_;
    ScenarioChecker checker_;
    // A page's group (slot 0 for findings on no page) is its findings and
    // its part of the findings across pages, in the order of the list; it
    // is made from the checker's when needed. tallies_ and groupRows_ describe the groups, shownRows_
    // what the list's rows show of them.
    std::vector<GroupTally> tallies_;
    PrefixCounts groupRows_;
    PrefixCounts shownRows_;
    std::vector<std::size_t> stalePages_;   // pages whose rows may differ from their group
    std::vector<bool> staleMark_;
    bool acrossStale_ = true;   // a page's jumps changed since the checks across pages ran
    int counts_[3] = {0, 0, 0};   // findings in the groups by severity
    mutable Findings flat_;
    mutable bool flatStale_ = true;
    std::uint64_t seenStamp_ = 0;   // the Document's changeStamp() last checked
    bool checked_ = false;   // the groups are the result of a check
    mutable std::size_t groupsMade_ = 0;
    // The group of one page, kept for the messages the rows show.
    mutable std::size_t messagePage_ = SIZE_MAX;
    mutable Findings messages_;
    QTimer* timer_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* message_ = nullptr;   // the whole message of the current row
};

// Before the script is written: when the scenario has errors that would break
// the script in HSP without the generation noticing (page moves and branches
// to no page), asks whether to generate anyway (OK) or to go to the first one
// (Cancel, the default). True when the caller should not generate.
class UiServices;
bool stopForScriptErrors(QWidget* owner, UiServices& services, ProblemsPanel& panel);

} // namespace velmora
