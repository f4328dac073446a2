/*
 * Lays out the labels, buttons and lists of the panel and refills them from the runner's engine on
 * request. The panel keeps no copy of the game's state: refresh() reads place, state, variables
 * and slots anew. An engine must exist before refresh() or rebuild() is called, and a replaced
 * engine needs rebuild(). Pause, step and resume clicks go straight to the runner, while restart,
 * zoom and error links leave as signals.
 */
#include "ui/play/play_panel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/grammar/script_vocabulary.h"
#include "ui/play/play_game_folder.h"
#include "ui/play/play_host.h"
#include "ui/play/play_runner.h"
#include "ui/play/play_variable_table.h"
#include "ui/app/qt_text.h"

namespace velmora {
namespace {

// Sets both how many slots are read and how tall their list may grow.
constexpr int QuickSaveSlots = 9;

QString stateText(PlayState state)
{
    switch (state) {
    case PlayState::Running: return QStringLiteral("実行中");
    case PlayState::WaitingForKey: return QStringLiteral("キー入力待ち");
    case PlayState::WaitingForButton: return QStringLiteral("起動モードの選択待ち");
    case PlayState::Paused: return QStringLiteral("一時停止中");
    case PlayState::Ended: return QStringLiteral("終了しました");
    case PlayState::Failed: return QStringLiteral("エラーで停止しました");
    }
    // Reached only by a value outside the enum, since each state above returns its text.
    return {};
}

} // namespace

QString playPlaceText(int page, int line)
{
    return QStringLiteral("ページ %1 の %2 行目").arg(page).arg(line);
}

PlayPanel::PlayPanel(PlayRunner& runner, const PlayGameFolder& folder, QWidget* parent)
    : QWidget(parent), runner_(runner), folder_(folder)
{
    auto* layout = new QVBoxLayout(this);
    place_ = new QLabel(this);
    place_->setAccessibleName(QStringLiteral("実行中の場所"));
    place_->setWordWrap(true);
    layout->addWidget(place_);
    addControls(layout);
    addZoom(layout);
    addLists(layout);
    addErrorLabel(layout);
}

void PlayPanel::addControls(QVBoxLayout* layout)
{
    auto* controls = new QHBoxLayout;
    pause_ = addButton(QStringLiteral("一時停止(&P)"), QStringLiteral("一時停止"));
    step_ = addButton(QStringLiteral("1文実行(&S)"), QStringLiteral("1文実行"));
    resume_ = addButton(QStringLiteral("続行(&C)"), QStringLiteral("続行"));
    restart_ = addButton(QStringLiteral("最初から(&R)"), QStringLiteral("最初から"));
    for (auto* button : {pause_, step_, resume_, restart_})
        controls->addWidget(button);
    layout->addLayout(controls);
    connect(pause_, &QPushButton::clicked, &runner_, &PlayRunner::pause);
    connect(step_, &QPushButton::clicked, &runner_, &PlayRunner::step);
    connect(resume_, &QPushButton::clicked, &runner_, &PlayRunner::resume);
    // A restart replaces the engine, so the variable table needs rebuild() afterwards to get the
    // new one.
    connect(restart_, &QPushButton::clicked, this, &PlayPanel::restartRequested);
}

void PlayPanel::addZoom(QVBoxLayout* layout)
{
    auto* row = new QFormLayout;
    zoom_ = new QComboBox(this);
    zoom_->addItems({QStringLiteral("1倍"), QStringLiteral("2倍")});
    zoom_->setAccessibleName(QStringLiteral("表示倍率"));
    auto* label = new QLabel(QStringLiteral("表示倍率(&Z):"), this);
    label->setBuddy(zoom_);
    row->addRow(label, zoom_);
    layout->addLayout(row);
    // Index 0 is 1× and index 1 is 2×. Connected after addItems, because the first item added
    // moves the index from -1 to 0 and would send a zoom during construction.
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this](int index) { emit zoomChosen(index + 1); });
}

void PlayPanel::addLists(QVBoxLayout* layout)
{
    auto* variablesLabel = new QLabel(QStringLiteral("変数(&V):"), this);
    variables_ = new PlayVariableTable(this);
    variablesLabel->setBuddy(variables_);
    layout->addWidget(variablesLabel);
    // The stretch of 1 gives spare height to the table; the slot list below is capped at ten text
    // lines.
    layout->addWidget(variables_, 1);

    auto* savesLabel = new QLabel(QStringLiteral("クイックセーブ(&Q):"), this);
    quickSaves_ = new QListWidget(this);
    quickSaves_->setAccessibleName(QStringLiteral("クイックセーブ"));
    quickSaves_->setMaximumHeight(quickSaves_->fontMetrics().height() * (QuickSaveSlots + 1));
    savesLabel->setBuddy(quickSaves_);
    layout->addWidget(savesLabel);
    layout->addWidget(quickSaves_);
}

// The label takes its text as HTML, so whatever showError() puts in it must be escaped first.
void PlayPanel::addErrorLabel(QVBoxLayout* layout)
{
    error_ = new QLabel(this);
    error_->setAccessibleName(QStringLiteral("実行時エラー"));
    error_->setWordWrap(true);
    error_->setTextFormat(Qt::RichText);
    error_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    error_->hide();
    layout->addWidget(error_);
    // The link is "place:PAGE:LINE".
    connect(error_, &QLabel::linkActivated, this, [this](const QString& link) {
        QStringList parts = link.split(u':');
        if (parts.size() == 3)
            emit errorLinkActivated(parts[1].toInt(), parts[2].toInt());
    });
}

QPushButton* PlayPanel::addButton(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text, this);
    button->setAccessibleName(name);
    return button;
}

// The table gets the new engine before refresh() reads through it, and the error of the previous
// run goes away.
void PlayPanel::rebuild()
{
    variables_->setEngine(&runner_.engine());
    clearError();
    refresh();
}

// A page of 0 means that no page line led here, so the line of the whole script is shown instead.
QString PlayPanel::placeText() const
{
    ScriptLineOrigin origin = runner_.origin();
    QString where = origin.page > 0 ? playPlaceText(origin.page, origin.line)
                                    : QStringLiteral("スクリプト %1 行目（共通部分）").arg(runner_.engine().currentLine());
    return where + QStringLiteral("　―　") + stateText(runner_.state());
}

void PlayPanel::refresh()
{
    place_->setText(placeText());
    variables_->refresh();
    refreshQuickSaves();
    refreshButtons();
}

// The conditions match the guards in the runner's pause(), step() and resume(). Restart is left
// enabled in every state, so an ended or failed game can be started again.
void PlayPanel::refreshButtons()
{
    PlayState state = runner_.state();
    bool live = state == PlayState::Running || state == PlayState::WaitingForKey;
    pause_->setEnabled(live);
    step_->setEnabled(state == PlayState::Paused);
    resume_->setEnabled(state == PlayState::Paused);
}

// Each slot is described by two game variables whose names end in its number: a switch that must
// be 1, and a string with the file name.
void PlayPanel::refreshQuickSaves()
{
    const player::Engine& engine = runner_.engine();
    QStringList rows;
    for (int slot = 1; slot <= QuickSaveSlots; ++slot) {
        std::string number = std::to_string(slot);
        auto on = engine.intVariable(std::string(vocabulary::QuickSaveVariable) + number);
        int file = engine.program().findVar(vocabulary::folded(vocabulary::QuickSaveFileVariable) + number);
        QString row = QStringLiteral("F%1: ").arg(slot);
        if (!on || *on != 1 || file < 0) {
            rows << row + QStringLiteral("（使用しない）");
            continue;
        }
        // The index is used only here, after a negative one (no such variable) has been ruled out.
        std::string bytes = engine.readString(engine.state().vars[static_cast<std::size_t>(file)], 0);
        QString name = playText(bytes);
        // The folder lookup takes the raw bytes of the name, not the decoded text shown in the
        // row. An empty result counts as not saved.
        QString path = folder_.resolve(bytes);
        bool saved = !path.isEmpty() && QFileInfo::exists(path);
        rows << row + name + (saved ? QStringLiteral("（保存あり）") : QStringLiteral("（未保存）"));
    }
    // The row count is the same at each call, so only the first one fills the list. Later calls
    // change the texts in place, which keeps the selection and scroll position that clear() would
    // lose.
    if (quickSaves_->count() != rows.size()) {
        quickSaves_->clear();
        quickSaves_->addItems(rows);
        return;
    }
    for (int i = 0; i < rows.size(); ++i)
        if (quickSaves_->item(i)->text() != rows[i])
            quickSaves_->item(i)->setText(rows[i]);
}

// Each piece gets its arguments before it is appended, so a "%1" inside a message is not taken for
// a placeholder of a later piece.
void PlayPanel::showError(const player::PlayError& error)
{
    QString text = QStringLiteral("実行時エラー: %1").arg(toQString(error.message).toHtmlEscaped());
    if (!error.subject.empty())
        text += QStringLiteral("（%1）").arg(playText(error.subject).toHtmlEscaped());
    text += QStringLiteral("<br>スクリプト %1 行目").arg(error.scriptLine);
    if (error.page > 0)
        text += QStringLiteral("　<a href=\"place:%1:%2\">%3へ</a>")
                    .arg(error.page)
                    .arg(error.pageLine)
                    .arg(playPlaceText(error.page, error.pageLine));
    error_->setText(text);
    error_->show();
}

void PlayPanel::clearError()
{
    error_->clear();
    error_->hide();
}

} // namespace velmora
