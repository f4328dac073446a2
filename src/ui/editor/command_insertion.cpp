/*
 * Turns a click in the command menu into command text in the page. A row of the table calls one
 * runner; the runner gathers values from a dialog or a file picker, has a core builder word the
 * command, and hands the result to the one method that writes to the Document. Most dialogs run
 * modally, so their runner waits and inserts only after acceptance; the font dialog stays open
 * beside the window and inserts from a signal. Rejecting a dialog leaves the document as it was.
 */
#include "ui/editor/command_insertion.h"

#include <QFile>
#include <QFontDatabase>
#include <limits>

#include "core/grammar/command_markup.h"
#include "core/grammar/insertion_color.h"
#include "core/grammar/insertion_condition.h"
#include "core/grammar/insertion_font.h"
#include "core/grammar/insertion_picture.h"
#include "core/grammar/insertion_simple.h"
#include "core/document/scenario.h"
#include "ui/dialogs/calculation_dialog.h"
#include "ui/dialogs/character_placement_dialog.h"
#include "ui/dialogs/choice_dialog.h"
#include "ui/dialogs/color_dialog.h"
#include "ui/dialogs/condition_dialog.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/files/file_filters.h"
#include "ui/dialogs/effect_dialog.h"
#include "ui/dialogs/font_dialog.h"
#include "ui/dialogs/line_input_dialog.h"
#include "ui/dialogs/measure_picture.h"
#include "ui/dialogs/page_move_dialog.h"
#include "ui/files/path_helpers.h"
#include "ui/app/qt_text.h"
#include "ui/dialogs/quick_save_dialog.h"
#include "ui/dialogs/save_data_dialog.h"
#include "ui/dialogs/text_speed_dialog.h"
#include "ui/app/ui_services.h"
#include "ui/play/play_picture.h"
#include "ui/play/play_text_drawing.h"
#include "ui/play/preview_worker.h"

namespace velmora {

using namespace insertion;

// Document and services are held by reference and must outlive this object; owner becomes the
// parent of the dialogs and pickers.
CommandInsertion::CommandInsertion(QWidget* owner, Document& document, UiServices& services, QObject* parent)
    : QObject(parent), owner_(owner), document_(document), services_(services)
{
}

// The table is built on the first call and shared by every instance. That works because the
// lambdas capture nothing, so they convert to plain function pointers, and the instance to act on
// comes in as the argument. The numbers passed to the runners are cast to the core's mode enums or
// mapped to a kind, so they must stay in step with those.
const std::vector<CommandMenuRow>& CommandInsertion::menu()
{
    using C = CommandInsertion;
    // Inside a member so that the rows may call the private runners.
    static const std::vector<CommandMenuRow> rows = {
        {u"【システム系】", u"mnusetsumei1", nullptr},
        {u"一時停止(&S)", u"mnustop", [](C& c) { c.insertFixed(markup::Pause); }},
        {u"ページ移動(&M)", u"mnuautomove", [](C& c) { c.runPageMove(1); }},
        {u"一時停止＆ページ移動(&M)", u"mnustopmove", [](C& c) { c.runPageMove(2); }},
        {u"擬似改ページ(&N)", u"mnucleartext", [](C& c) { c.insertFixed(markup::PseudoPageBreak); }},
        {u"選択肢(&C)", u"mnuchoice", [](C& c) { c.runChoice(); }},
        {u"条件開始(&I)", u"mnuif", [](C& c) { c.runCondition(); }},
        {u"条件終了(&E)", u"mnuifend", [](C& c) { c.insertFixed(markup::ConditionEnd); }},
        {u"ゲームを終了する(&E)", u"mnuendthegame", [](C& c) { c.insertFixed(markup::EndOfGame); }},
        {nullptr, u"mnusen1", nullptr},
        {u"【表示系】", u"mnusetsumei2", nullptr},
        {u"文章表示速度の設定(&H)", u"mnutextspeed", [](C& c) { c.runTextSpeed(); }},
        {u"タイトルの変更(&T)", u"mnutitle",
         [](C& c) {
             c.runLineInput(1, QStringLiteral("タイトルの変更"), QStringLiteral("タイトルバーに表示する文字を入力して下さい。"));
         }},
        {u"フォントの変更(&F)", u"mnufont", [](C& c) { c.runFont(); }},
        {u"文字色の変更(&T)", u"mnutextcolor", [](C& c) { c.runColor(1); }},
        {u"背景色の変更(&B)", u"mnubackcolor", [](C& c) { c.runColor(2); }},
        {u"背景画像の表示(&G)", u"mnushowgraphic", [](C& c) { c.runBackgroundImage(); }},
        {u"背景画像の表示(特殊効果有)(&G)", u"mnushowgraphiceffect", [](C& c) { c.runBackgroundImageEffect(); }},
        {u"キャラクターの表示(&C)", u"mnucha", [](C& c) { c.runCharacter(); }},
        {nullptr, u"mnusen2", nullptr},
        {u"【サウンド系】", u"mnusetsumei3", nullptr},
        {u"効果音を鳴らす(&P)", u"mnusound", [](C& c) { c.runSound(false); }},
        {u"BGMの演奏(&B)", u"mnubgm", [](C& c) { c.runSound(true); }},
        {u"演奏中止(&S)", u"mnustopmusic", [](C& c) { c.insertFixed(markup::StopMusic); }},
        {nullptr, u"mnusen4", nullptr},
        {u"【データ処理系】", u"mnudata", nullptr},
        {u"セーブ(&S)", u"mnusavedata", [](C& c) { c.runSaveData(1); }},
        {u"ロード(&L)", u"mnuloaddata", [](C& c) { c.runSaveData(2); }},
        {u"クイックセーブON(&O)", u"mnuquicksaveon", [](C& c) { c.runQuickSaveOn(); }},
        {u"クイックセーブOFF(&C)", u"mnuquicksaveoff",
         [](C& c) {
             c.runLineInput(2, QStringLiteral("クイックセーブOFF"), QStringLiteral("OFFにするセーブ番号を入力して下さい。(1～9)"));
         }},
        {u"計算式(&C)", u"mnucal", [](C& c) { c.runCalculation(); }},
    };
    return rows;
}

void CommandInsertion::insertFixed(std::u16string_view line)
{
    insert(fixedLine(line));
}

// The runners' common way into the document. The selection replaced is the one at the moment of
// insertion, which for the font dialog can differ from the one at its opening.
void CommandInsertion::insert(std::u16string_view text)
{
    document_.replaceSelection(text);
}

// Serves two menu items: mode 1 is the plain page move, mode 2 the one that pauses first. The mode
// waits in a member while exec() runs and picks the wording afterwards.
void CommandInsertion::runPageMove(int mode)
{
    pageMoveDialogMode_ = mode;
    PageMoveDialog dialog(owner_);
    if (dialog.exec() == QDialog::Accepted)
        insert(pageMoveText(static_cast<PageMoveMode>(pageMoveDialogMode_), toU16(dialog.page())));
}

// The count goes to the builder as the text the dialog holds; no number is parsed here.
void CommandInsertion::runChoice()
{
    ChoiceDialog dialog(services_, owner_);
    if (dialog.exec() == QDialog::Accepted)
        insert(choiceLines(toU16(dialog.countText())));
}

void CommandInsertion::runCondition()
{
    ConditionDialog dialog(owner_);
    if (dialog.exec() == QDialog::Accepted)
        insert(conditionText(dialog.terms()));
}

void CommandInsertion::runTextSpeed()
{
    TextSpeedDialog dialog(owner_);
    if (dialog.exec() == QDialog::Accepted)
        insert(textSpeedText(toU16(dialog.speed())));
}

// One dialog for two commands: mode 1 changes the title, mode 2 turns quick save off for a slot.
// Caption and prompt differ only for the reader; the mode alone decides which command the typed
// text becomes.
void CommandInsertion::runLineInput(int mode, const QString& caption, const QString& prompt)
{
    lineInputDialogMode_ = mode;
    lineInputCaption_ = caption;
    lineInputPrompt_ = prompt;
    LineInputDialog dialog(lineInputCaption_, lineInputPrompt_, owner_);
    if (dialog.exec() == QDialog::Accepted)
        insert(lineInputText(static_cast<LineInputMode>(lineInputDialogMode_), toU16(dialog.text())));
}

void CommandInsertion::runQuickSaveOn()
{
    QuickSaveDialog dialog(owner_);
    if (dialog.exec() == QDialog::Accepted)
        insert(quickSaveOnText(toU16(dialog.slot()), toU16(dialog.dataName())));
}

// Saving (1) and loading (2) ask for the same data name, so they share the dialog and differ only
// in the mode given to the builder.
void CommandInsertion::runSaveData(int mode)
{
    saveDataDialogMode_ = mode;
    SaveDataDialog dialog(owner_);
    if (dialog.exec() == QDialog::Accepted)
        insert(saveDataText(static_cast<SaveDataMode>(saveDataDialogMode_), toU16(dialog.dataName())));
}

void CommandInsertion::runCalculation()
{
    CalculationDialog dialog(owner_);
    if (dialog.exec() == QDialog::Accepted)
        insert(calculationText(toU16(dialog.formula())));
}

void CommandInsertion::runSound(bool music)
{
    const QString path = services_.showOpenPicker(owner_, filters::sound(), workingDirectory());
    const std::optional<QString> name = fileNameFromPath(path);
    // An empty path means that no file was picked. Only the file name goes into the command, so a
    // path that yields none ends here too.
    if (path.isEmpty() || !name)
        return;
    insert(music ? bgmText(toU16(*name)) : soundEffectText(toU16(*name)));
}

// Mode 1 colours the text, mode 2 the background; colorCommandKind maps the number to the
// builder's kind instead of a cast.
void CommandInsertion::runColor(int mode)
{
    colorDialogMode_ = mode;
    ColorDialog dialog(owner_);
    if (dialog.exec() == QDialog::Accepted)
        insert(colorCommand(colorCommandKind(colorDialogMode_), dialog.red(), dialog.green(), dialog.blue()));
}

void CommandInsertion::runBackgroundImage()
{
    const QString path = services_.showOpenPicker(owner_, filters::picture(), workingDirectory());
    const std::optional<PictureSize> size = measurePicture(path);
    const std::optional<QString> name = fileNameFromPath(path);
    // The command needs both the name and the measured size; if either is absent, nothing is
    // inserted.
    if (!size || !name)
        return;
    insert(backgroundImageCommand(toU16(*name), *size));
}

// Unlike the plain background, the file is chosen inside the dialog, which also supplies the
// picture's size, so nothing is measured here.
void CommandInsertion::runBackgroundImageEffect()
{
    EffectDialog dialog(services_, owner_);
    if (dialog.exec() == QDialog::Accepted)
        insert(backgroundImageEffectCommand(toU16(dialog.fileName()), dialog.pictureSize(), toU16(dialog.effect()),
                                            dialog.clearToBlack()));
}

// Goes in three steps: pick and measure a picture, place it in a window over the game screen, then
// insert name, corner and size. Each step can end the run with the document untouched.
void CommandInsertion::runCharacter()
{
    const QString path = services_.showOpenPicker(owner_, filters::picture(), workingDirectory());
    if (path.isEmpty())
        return;
    const std::optional<PictureSize> size = measurePicture(path);
    const std::optional<QString> name = fileNameFromPath(path);
    // The size travels in 16-bit values; a larger picture counts as unreadable.
    constexpr int Largest = std::numeric_limits<std::int16_t>::max();
    // This test must come before the casts below: a width of 32767 passes, while 32768 would turn
    // into -32768 in 16 bits.
    if (!size || !name || size->width > Largest || size->height > Largest)
        return;
    // For now the two fields hold the size. A 320 by 240 picture gives the dialog QSize(320, 240);
    // after acceptance at corner (40, 16) the fields hold 40 and 16, and the size for the command
    // is taken from the measurement instead.
    characterPosX_ = static_cast<std::int16_t>(size->width);
    characterPosY_ = static_cast<std::int16_t>(size->height);
    CharacterPlacementDialog placement(QSize(characterPosX_, characterPosY_), owner_);
    // Made after the dialog, so it is gone (and its screen given up) first.
    PreviewWorker screens;
    placeOverScreen(placement, screens, path);
    if (placement.exec() != QDialog::Accepted)
        return;
    characterPosX_ = static_cast<std::int16_t>(placement.corner().x);
    characterPosY_ = static_cast<std::int16_t>(placement.corner().y);
    insert(characterCommand(toU16(*name), {characterPosX_, characterPosY_}, *size));
}

// Returns without waiting for the game screen. Both objects must stay alive while the dialog runs,
// as the result arrives through its event loop.
void CommandInsertion::placeOverScreen(CharacterPlacementDialog& placement, PreviewWorker& screens,
                                       const QString& picturePath)
{
    // Stays a null image if the file cannot be opened or decoded; the placement window opens all
    // the same.
    QImage character;
    QFile file(picturePath);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (auto picture = decodePlayPicture(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
            character = canvasImage(*picture);
    }
    // Shows the picture at once with a null image for the screen, so the dialog has something to
    // draw before the worker answers.
    placement.setBackdrop(QImage(), character);
    // The screen where the command goes (before the line the selection starts
    // on) is computed on the worker's thread, as the preview's are, and comes
    // under the frame when it is ready; the dialog answers meanwhile.
    connect(&screens, &PreviewWorker::ready, &placement, [&placement, character](const PreviewResult& screen) {
        // A failed result leaves the first backdrop in place. The picture is captured by value
        // because this runs after placeOverScreen has returned, and the queued connection runs it
        // in the dialog's thread.
        if (screen.ok)
            placement.setBackdrop(screen.screen, character);
    }, Qt::QueuedConnection);
    // Posted only after the connection stands, so the result cannot be missed.
    screens.post(previewRequestAt(document_, document_.selectionStart()));
}

// Opens the one font dialog or brings it back. It is made on the heap because this method returns
// while the dialog is still open.
void CommandInsertion::runFont()
{
    // A second click brings the open dialog to the front and keeps what was entered in it.
    if (fontDialog_) {
        fontDialog_->show();
        fontDialog_->raise();
        fontDialog_->activateWindow();
        return;
    }
    fontDialog_ = new FontDialog(services_, hspFontFamilies(QFontDatabase::families()), owner_);
    // Reads the values through fontDialog_, so it depends on running before the finished handler
    // clears that pointer.
    connect(fontDialog_, &QDialog::accepted, this, [this] {
        FontDialog* dialog = fontDialog_;
        insert(fontCommand(toU16(dialog->fontName()), toU16(dialog->sizeText()), dialog->bold(), dialog->italic()));
    });
    // Closed is gone: the next opening starts afresh, even before the deletion.
    connect(fontDialog_, &QDialog::finished, this, [this] {
        // deleteLater, not delete: the dialog is still emitting this signal. Clearing the pointer
        // at once keeps runFont from showing a dialog that is about to be deleted.
        fontDialog_->deleteLater();
        fontDialog_ = nullptr;
    });
    fontDialog_->setModal(false);
    fontDialog_->show();
}

} // namespace velmora
