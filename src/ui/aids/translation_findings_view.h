#pragma once
// The translation's findings in the problems panel: fuzzy lines, translations
// of lines the scenario no longer has, lines too wide for the screen,
// characters the script cannot hold and text that would change its
// statement. Enter or a double-click goes to the page and line.
#include <QWidget>

#include "core/translation/translation_check.h"

class QLabel;
class QTreeWidget;

namespace velmora {

class TranslationFindingsView : public QWidget {
    Q_OBJECT
public:
    explicit TranslationFindingsView(QWidget* parent = nullptr);

    // Shows the findings of the translation in fileName; an empty name hides the view.
    void showFindings(const translation::TranslationFindings& findings, const QString& fileName);

    QTreeWidget* list() const { return list_; }
    QLabel* summary() const { return summary_; }

signals:
    void goToRequested(int page, int line);

private:
    QLabel* summary_ = nullptr;
    QTreeWidget* list_ = nullptr;
    std::vector<Diagnostic> shown_;
};

} // namespace velmora
