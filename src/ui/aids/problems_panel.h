#pragma once
// The dock "問題" that lists the checker's findings for the whole scenario.
// It checks again a short pause after the last change (so typing is never
// held up), re-checking only the pages that changed; Enter or a double-click
// on a row goes to its page and selects its span in the editor.
#include <QDockWidget>
#include <functional>

#include "core/checker.h"

class QTimer;
class QTreeWidget;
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

    const Findings& findings() const { return findings_; }
    // The findings on one page's lines, for the editor's colouring.
    std::vector<Diagnostic> pageDiagnostics(int page) const;
    // Goes to the place of finding index (a row of the list).
    void goTo(int index);

    QTreeWidget* list() const { return list_; }
    // Adds a part below the list (the route search's findings); the panel owns it.
    void addSection(QWidget* section);
    // Gives the list the keyboard (the panel floats in a window of its own).
    void focusList();

signals:
    // Esc on the list, or a finding was gone to: the keys belong to the editor again.
    void leaveRequested();
    // The findings were checked again (and may have changed).
    void findingsChanged();

private:
    void showFindings();
    void goToItem();

    Document& document_;
    Runner runner_;
    ScenarioChecker checker_;
    Findings findings_;
    bool checked_ = false;   // findings_ is the result of a check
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
