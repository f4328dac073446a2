#pragma once
// The dialog "統計" (ツール → 統計): pages, text lines, command lines by kind
// and the characters of game text, for the whole scenario and page by page;
// below them how much text each ending shows at least and at most (worked
// out on request by a route search, ReadingSection).
#include <QDialog>
#include <string>
#include <vector>

#include "core/checking/statistics.h"

class QTableWidget;

namespace velmora {

class ReadingSection;

class StatisticsDialog : public QDialog {
    Q_OBJECT
public:
    // pageTexts[1..] are the pages; entries[k-1] is page k's list entry.
    StatisticsDialog(const std::vector<std::u16string>& pageTexts, const std::vector<std::u16string>& entries,
                     QWidget* parent = nullptr);

    const ScenarioStatistics& statistics() const { return stats_; }
    QTableWidget* totals() const { return totals_; }
    QTableWidget* pages() const { return pages_; }
    ReadingSection* reading() const { return reading_; }

private:
    ScenarioStatistics stats_;
    QTableWidget* totals_ = nullptr;
    QTableWidget* pages_ = nullptr;
    ReadingSection* reading_ = nullptr;
};

} // namespace velmora
