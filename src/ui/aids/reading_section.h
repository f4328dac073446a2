#pragma once
// The reading part of the dialog 統計: for every ending, the shortest and the
// longest text shown on the way to it, in characters and minutes, as a table
// and a small bar chart. 数える starts a route search with reading figures
// on a worker thread; a bar shows how far it is and 取り消す stops it (what
// was found is then shown as bounds). The reading speed (characters a
// minute) changes the minutes without searching again.
#include <QWidget>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "player/route_explorer.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace velmora {

// Two bars an ending: the shortest way (dark) over the longest (light); a
// longest way without bound runs to the edge, marked 限りなし.
class ReadingChart : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        QString label;
        long long shortest = 0;
        long long longest = -1;   // -1: no bound
    };

    explicit ReadingChart(QWidget* parent = nullptr);
    void setBars(std::vector<Bar> bars);
    const std::vector<Bar>& bars() const { return bars_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Bar> bars_;
};

class ReadingSection : public QWidget {
    Q_OBJECT
public:
    // pageTexts as generateScript takes them (slot 0 unused).
    explicit ReadingSection(std::vector<std::u16string> pageTexts, QWidget* parent = nullptr);
    ~ReadingSection() override;

    // Where the game's pictures are measured and saves read from.
    void setGameFolder(std::filesystem::path folder) { budget_.gameFolder = std::move(folder); }
    player::RouteBudget& budget() { return budget_; }

    void start();
    void cancel();
    bool running() const { return worker_.joinable(); }
    // The last search's figures (none before the first one ends).
    const player::ReadingReport& reading() const { return report_.reading; }
    const player::RouteReport& report() const { return report_; }

    QPushButton* countButton() const { return count_; }
    QPushButton* cancelButton() const { return cancel_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* status() const { return status_; }
    QTableWidget* table() const { return table_; }
    ReadingChart* chart() const { return chart_; }
    QSpinBox* speed() const { return speed_; }

signals:
    void finished();

private:
    void showProgress(const player::RouteProgress& progress);
    void done();
    void showFigures();

    std::vector<std::u16string> pageTexts_;
    player::RouteBudget budget_;
    std::atomic<bool> cancelFlag_{false};
    std::thread worker_;
    player::RouteReport report_;
    bool shown_ = false;   // report_ holds a finished search

    QLabel* status_ = nullptr;
    QPushButton* count_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QSpinBox* speed_ = nullptr;
    QTableWidget* table_ = nullptr;
    ReadingChart* chart_ = nullptr;
};

} // namespace velmora
