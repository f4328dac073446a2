#pragma once
// The game's variables while it plays: D.0–D.99 first, then every other
// variable of the script by name, each value editable. Strings show their
// first element; an edited value goes straight into the engine.
#include <QTableWidget>
#include <vector>

namespace velmora::player {
class Engine;
}

namespace velmora {

class PlayVariableTable : public QTableWidget {
    Q_OBJECT

public:
    explicit PlayVariableTable(QWidget* parent = nullptr);

    // Makes the rows for the engine's script (nullptr: none).
    void setEngine(player::Engine* engine);
    // Shows the current values, except in the cell being edited.
    void refresh();
    // The row of a variable by the name shown ("D.5", "Money"), or -1.
    int rowOf(const QString& name) const;

private:
    struct Row {
        int var = -1;
        int element = 0;
    };

    void commit(QTableWidgetItem* item);
    QString valueText(const Row& row) const;

    player::Engine* engine_ = nullptr;
    std::vector<Row> rows_;
    bool refreshing_ = false;
};

} // namespace velmora
