#pragma once
// The dialog "検索と置換" (Ctrl+F, Ctrl+H): finds plain text or a regular
// expression, with or without case, on every page; lists page, line and the
// line itself, and goes to a result when it is activated. "置換" replaces the
// chosen result, "すべて置換" every match on every page in one step of the
// document's history; "すべて置換を元に戻す" is that history's undo while its
// newest step is a replace-all. Modeless: the author can edit meanwhile.
#include <QDialog>
#include <functional>
#include <utility>
#include <vector>

#include "core/document/page_search.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace velmora {

class Document;

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    using Runner = std::function<void(const std::function<void()>&)>;

    explicit SearchDialog(Document& document, QWidget* parent = nullptr);

    // Runs a change of the Document so the window shows it (DocumentMirror::run).
    void setRunner(Runner runner) { runner_ = std::move(runner); }

    void showFind();      // focus in the search box
    void showReplace();   // focus in the replacement box (in the search box while that is empty)
    // 次を検索 (F3) and 前を検索 (Shift+F3): selects the next (or previous)
    // match from the editor's caret, on this page or the following ones,
    // starting over at the other end after the last. Opens the dialog when
    // there is nothing to search for; false when nothing was found.
    bool findNext(bool backwards = false);

    void findAll();
    // Replaces the chosen result (the first when none is chosen). False when
    // there was nothing to replace.
    bool replaceCurrent();
    // Replaces every match; the number replaced.
    int replaceEverywhere();
    // Undoes the newest step of the history when it is a replace-all. False
    // when it is not.
    bool undoReplaceAll();
    bool canUndoReplaceAll() const;
    QPushButton* undoButton() const { return undoButton_; }

    const std::vector<SearchMatch>& matches() const { return matches_; }
    void goTo(int index);

    QLineEdit* findBox() const { return find_; }
    QLineEdit* replaceBox() const { return replace_; }
    QCheckBox* expressionBox() const { return expression_; }
    QCheckBox* caseBox() const { return case_; }
    QTreeWidget* results() const { return results_; }

signals:
    // Page texts were changed by a replacement.
    void pagesChanged();

private:
    SearchQuery query() const;
    void showMatches();
    void run(const std::function<void()>& change);
    // The first time it is shown: beside the main window, not over it.
    void placeBesideOwner();

    Document& document_;
    Runner runner_;
    std::vector<SearchMatch> matches_;
    QLineEdit* find_ = nullptr;
    QLineEdit* replace_ = nullptr;
    QCheckBox* expression_ = nullptr;
    QCheckBox* case_ = nullptr;
    QTreeWidget* results_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    bool placed_ = false;
};

} // namespace velmora
