#pragma once
// The outcome of checking the recorded journeys, readable and with a way
// forward: each journey whose play differs from its record, its lines as
// recorded and as shown now side by side (no diff notation), 「記録を更新」 to
// take today's play as the record (and 「元に戻す」 to take that back), and
// 「このページへ」 to see the page where the difference begins.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace velmora {

struct JourneyDifference {
    QString name;
    QStringList recorded;   // the record's lines that today's play does not show
    QStringList now;        // the lines today's play shows instead
    int page = 0;           // where the first difference is seen (0: unknown)
    QString reason;         // set when the journey cannot be played at all
};

class JourneyCheckDialog : public QDialog {
    Q_OBJECT
public:
    JourneyCheckDialog(const QString& summary, std::vector<JourneyDifference> differences, QWidget* parent);

    // What the buttons do for the journey at index; false when it failed
    // (the caller has said why).
    std::function<bool(int index)> update;
    std::function<bool(int index)> undoUpdate;
    std::function<void(int page)> goTo;

    QTreeWidget* list() const { return list_; }
    QPushButton* updateButton() const { return update_; }
    QPushButton* undoButton() const { return undo_; }
    QPushButton* goToButton() const { return goTo_; }

private:
    int currentJourney() const;
    void showState();

    std::vector<JourneyDifference> differences_;
    std::vector<bool> updated_;
    QTreeWidget* list_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* update_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* goTo_ = nullptr;
};

} // namespace velmora
