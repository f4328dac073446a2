#pragma once
// The dock "翻訳": the current page's strings (text lines and titles) beside
// their translations, which can be edited there; a fuzzy translation is
// marked and its mark can be taken off (or put on) with its check box.
#include <QDockWidget>
#include <string>
#include <vector>

#include "core/translation/scenario_strings.h"

class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace velmora {

namespace translation {
class TranslationTable;
}

class TranslationView : public QDockWidget {
    Q_OBJECT
public:
    enum Column { LineColumn, SourceColumn, TranslationColumn, FuzzyColumn };

    explicit TranslationView(QWidget* parent = nullptr);

    // Shows the strings of pageText (page from 1) with their messages in
    // table; nothing loaded (table null) shows the sources alone, read-only.
    void showPage(int page, std::u16string_view pageText, const translation::TranslationTable* table,
                  const QString& fileName);

    // Shows an edit in every row of that string, leaving the rest as it is
    // (a cell being edited keeps what is typed in it).
    void showEdit(translation::StringKind kind, const std::u16string& source, const std::u16string& translation,
                  bool fuzzy, const std::u16string* previousSource);
    // A cell's editor is open: the table is not to be made again now.
    bool editing() const;

    QTableWidget* table() const { return table_; }
    int shownPage() const { return page_; }

signals:
    // The author changed a translation or its fuzzy mark.
    void edited(translation::StringKind kind, const std::u16string& source, const std::u16string& translation,
                bool fuzzy);
    // Esc on the table: the keys belong to the editor again.
    void leaveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void itemChanged(QTableWidgetItem* item);
    void markRow(int row, bool fuzzy, const std::u16string* previousSource);

    struct RowString {
        translation::StringKind kind;
        std::u16string source;
    };

    QLabel* heading_ = nullptr;
    QTableWidget* table_ = nullptr;
    std::vector<RowString> rows_;
    int page_ = 0;
    bool filling_ = false;
};

} // namespace velmora
