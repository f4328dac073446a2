#pragma once
// The findings of the route search (「すべての道を調べる」) in the problems
// panel: unreached pages, traps, branchless keys, errors, loops, conditions
// that never change and unshown lines, each with the keys that lead there.
// What a search cut short did not get to is listed as information, not as a
// problem: it is not proved.
// Enter or a double-click goes to the page and line; 「この道を再生」 plays the
// selected finding's keys in the play-test.
#include <QWidget>
#include <functional>
#include <vector>

#include "player/route_explorer.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace velmora {

class RouteFindingsView : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString kind;
        int page = 0;
        int line = 0;
        QString text;
        player::KeySequence keys;
        bool playable = false;   // the keys lead there (an unreached page has none)
        bool information = false;   // not proved: the search did not get there yet
    };

    explicit RouteFindingsView(QWidget* parent = nullptr);

    // Shows the findings of report; an empty report (states 0) hides the view.
    void showReport(const player::RouteReport& report);
    void clear();
    bool holdsReport() const { return holdsReport_; }
    // The scenario changed since the search in a way that changes what the
    // findings say: they are kept, greyed, with a note to search again.
    void setStale(bool stale);
    bool stale() const { return stale_; }
    QLabel* summary() const { return summary_; }
    const std::vector<Row>& rows() const { return rows_; }
    QTreeWidget* list() const { return list_; }
    QPushButton* playButton() const { return play_; }

    // The rows of a report, in the order they are listed.
    static std::vector<Row> rowsOf(const player::RouteReport& report);

signals:
    void goToRequested(int page, int line);
    void playRequested(int page, const player::KeySequence& keys);

private:
    void selectionChanged();
    int currentRow() const;

    QLabel* summary_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* play_ = nullptr;
    std::vector<Row> rows_;
    QString summaryText_;
    bool holdsReport_ = false;
    bool stale_ = false;
};

} // namespace velmora
