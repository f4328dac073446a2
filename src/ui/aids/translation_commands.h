#pragma once
// ツール → 翻訳(&L): 書き出し... writes the scenario's strings to a gettext PO
// file (updating an existing one as msgmerge does), 読み込み... reads one; the
// translation view (TranslationView) shows the current page beside its
// translation, and the problems panel lists the translation's findings.
// Edits in the view go into the PO file at once, so nothing typed there is
// lost.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/translation/po_catalog.h"
#include "core/translation/scenario_strings.h"

class QAction;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QTimer;

namespace velmora {

namespace translation {
class TranslationTable;
}

class Document;
class ProblemsPanel;
class TranslationFindingsView;
class TranslationView;
class UiServices;

class TranslationCommands : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<void(const std::function<void()>&)>;

    // Adds the 翻訳 items to toolsMenu, the view to window (hidden until
    // chosen) and the findings to panel.
    TranslationCommands(QMainWindow& window, Document& document, UiServices& services, QPlainTextEdit& editor,
                        QMenu& toolsMenu, ProblemsPanel& panel, Runner runner);
    ~TranslationCommands() override;

    // The commands of the menu items, for the window and for tests.
    void exportStrings();
    void importFile();
    // Writes the scenario's strings to path (merged into the file there, or
    // into the catalog in hand when path is its own file). False, after
    // saying why, when it could not.
    bool exportTo(const QString& path);
    // Reads path. False, after saying why, when it could not.
    bool importFrom(const QString& path);

    // Brings the view and the findings up to the document now.
    void refresh();

    const std::optional<po::Catalog>& catalog() const { return catalog_; }
    const QString& filePath() const { return path_; }
    TranslationView* view() const { return view_; }
    TranslationFindingsView* findingsView() const { return findings_; }

private:
    // The catalog changed: its look-up is made anew.
    void catalogChanged();
    void edit(translation::StringKind kind, const std::u16string& source, const std::u16string& text, bool fuzzy);
    bool save();
    void scheduleRefresh();
    void showView();
    QString proposedPath() const;
    void tell(const QString& note);

    QMainWindow& window_;
    Document& document_;
    UiServices& services_;
    QPlainTextEdit& editor_;
    ProblemsPanel& panel_;
    Runner runner_;
    TranslationView* view_ = nullptr;
    TranslationFindingsView* findings_ = nullptr;
    QAction* viewItem_ = nullptr;
    QTimer* timer_ = nullptr;
    std::optional<po::Catalog> catalog_;
    // The catalog's look-up, made again only when the catalog changes.
    std::unique_ptr<translation::TranslationTable> table_;
    QString path_;   // the file catalog_ was read from or written to
};

} // namespace velmora
