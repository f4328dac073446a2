#pragma once
// Journeys in the editor: the play-test window's 「この道を記録…」 stores the
// keys played so far as a journey beside the scenario, and ツール →
// 「記録した道をすべて確かめる」 replays every stored journey headless and
// shows, for each whose transcript changed, the diff of what the player now
// sees. The transcripts are the headless play's (velmora-cli test), so the
// two agree.
#include <QObject>
#include <QWidget>
#include <QString>
#include <functional>
#include <optional>

namespace velmora {

class Document;
class MainWindow;
class UiServices;

class JourneyCommands : public QObject {
    Q_OBJECT
public:
    // Adds 「記録した道をすべて確かめる」 to the window's ツール(&T) menu.
    JourneyCommands(MainWindow& window, Document& document, UiServices& services);

    // Asks for a name and stores the journey (replacing one of that name).
    void record(int startPage, const QStringList& keys);
    // Replays every journey and shows the outcome.
    void checkAll();

    // Tests answer the name question and read the outcome instead of a person.
    void setNameAsker(std::function<std::optional<QString>()> ask) { askName_ = std::move(ask); }
    void setReportShower(std::function<void(const QString& report, bool allMatch)> show) { showReport_ = std::move(show); }

private:
    std::optional<QString> askName(QWidget* owner);
    void showReport(const QString& report, bool allMatch);
    QString journeyFile() const;

    MainWindow& window_;
    Document& document_;
    UiServices& services_;
    std::function<std::optional<QString>()> askName_;
    std::function<void(const QString&, bool)> showReport_;
};

} // namespace velmora
