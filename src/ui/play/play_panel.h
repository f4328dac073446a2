#pragma once
// The side panel of a play-test: where the game is (page and line), its
// state, its variables, the quick-save slots with their files, the controls
// (pause, one statement, continue, from the start, zoom) and a runtime error
// with a link to its page and line.
#include <QWidget>

#include "player/play_error.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class PlayGameFolder;
class PlayRunner;
class PlayVariableTable;

class PlayPanel : public QWidget {
    Q_OBJECT

public:
    PlayPanel(PlayRunner& runner, const PlayGameFolder& folder, QWidget* parent = nullptr);

    // Shows the runner's current place, state, variables and slots.
    void refresh();
    // Rebuilds the variable rows for a new engine (after a restart).
    void rebuild();
    void showError(const player::PlayError& error);
    void clearError();

    PlayVariableTable* variables() const { return variables_; }
    QListWidget* quickSaves() const { return quickSaves_; }
    QLabel* placeLabel() const { return place_; }
    QLabel* errorLabel() const { return error_; }

signals:
    void errorLinkActivated(int page, int line);
    void zoomChosen(int zoom);
    void restartRequested();

private:
    void addControls(QVBoxLayout* layout);
    void addZoom(QVBoxLayout* layout);
    void addLists(QVBoxLayout* layout);
    void addErrorLabel(QVBoxLayout* layout);
    QPushButton* addButton(const QString& text, const QString& name);
    void refreshButtons();
    void refreshQuickSaves();
    QString placeText() const;

    PlayRunner& runner_;
    const PlayGameFolder& folder_;
    QLabel* place_ = nullptr;
    PlayVariableTable* variables_ = nullptr;
    QListWidget* quickSaves_ = nullptr;
    QLabel* error_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* step_ = nullptr;
    QPushButton* resume_ = nullptr;
    QPushButton* restart_ = nullptr;
};

// "ページ 3 の 5 行目" for a place of the scenario.
QString playPlaceText(int page, int line);

} // namespace velmora
