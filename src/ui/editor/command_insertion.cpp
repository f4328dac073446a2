#include "ui/editor/command_insertion.h"

#include <QFontDatabase>
#include <limits>

#include "core/command_markup.h"
#include "core/insertion_color.h"
#include "core/insertion_condition.h"
#include "core/insertion_font.h"
#include "core/insertion_picture.h"
#include "core/insertion_simple.h"
#include "core/scenario.h"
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

namespace velmora {

using namespace insertion;

CommandInsertion::CommandInsertion(QWidget* owner, Document& document, UiServices& services, QObject* parent)
    : QObject(parent), owner_(owner), document_(document), services_(services)
{
    addItems();
    addDialogItems();
    addPictureItems();
}

bool CommandInsertion::trigger(const QString& menuItemName)
{
    auto item = items_.constFind(menuItemName);
    if (item == items_.constEnd())
        return false;
    (*item)();
    return true;
}

void CommandInsertion::addItems()
{
    // The group headings of the menu are items that do nothing.
    for (const char16_t* heading : {u"mnusetsumei1", u"mnusetsumei2", u"mnusetsumei3", u"mnudata"})
        items_.insert(QString::fromUtf16(heading), [] {});
    const std::pair<const char16_t*, std::u16string_view> fixedItems[] = {
        {u"mnustop", markup::Pause},           {u"mnucleartext", markup::PseudoPageBreak},
        {u"mnuifend", markup::ConditionEnd},   {u"mnuendthegame", markup::EndOfGame},
        {u"mnustopmusic", markup::StopMusic},
    };
    for (const auto& [name, line] : fixedItems)
        items_.insert(QString::fromUtf16(name), [this, line] { insert(fixedLine(line)); });
    items_.insert(QStringLiteral("mnusound"), [this] { runSound(false); });
    items_.insert(QStringLiteral("mnubgm"), [this] { runSound(true); });
}

void CommandInsertion::addDialogItems()
{
    items_.insert(QStringLiteral("mnuautomove"), [this] { runPageMove(1); });
    items_.insert(QStringLiteral("mnustopmove"), [this] { runPageMove(2); });
    items_.insert(QStringLiteral("mnuchoice"), [this] { runChoice(); });
    items_.insert(QStringLiteral("mnuif"), [this] { runCondition(); });
    items_.insert(QStringLiteral("mnutextspeed"), [this] { runTextSpeed(); });
    items_.insert(QStringLiteral("mnutitle"), [this] {
        runLineInput(1, QStringLiteral("タイトルの変更"), QStringLiteral("タイトルバーに表示する文字を入力して下さい。"));
    });
    items_.insert(QStringLiteral("mnuquicksaveoff"), [this] {
        runLineInput(2, QStringLiteral("クイックセーブOFF"), QStringLiteral("OFFにするセーブ番号を入力して下さい。(1～9)"));
    });
    items_.insert(QStringLiteral("mnuquicksaveon"), [this] { runQuickSaveOn(); });
    items_.insert(QStringLiteral("mnusavedata"), [this] { runSaveData(1); });
    items_.insert(QStringLiteral("mnuloaddata"), [this] { runSaveData(2); });
    items_.insert(QStringLiteral("mnucal"), [this] { runCalculation(); });
}

void CommandInsertion::addPictureItems()
{
    items_.insert(QStringLiteral("mnufont"), [this] { runFont(); });
    items_.insert(QStringLiteral("mnutextcolor"), [this] { runColor(1); });
    items_.insert(QStringLiteral("mnubackcolor"), [this] { runColor(2); });
    items_.insert(QStringLiteral("mnushowgraphic"), [this] { runBackgroundImage(); });
    items_.insert(QStringLiteral("mnushowgraphiceffect"), [this] { runBackgroundImageEffect(); });
    items_.insert(QStringLiteral("mnucha"), [this] { runCharacter(); });
}

void CommandInsertion::insert(std::u16string_view text)
{
    document_.replaceSelection(text);
}

void CommandInsertion::runPageMove(int mode)
{
    pageMoveDialogMode_ = mode;
    PageMoveDialog dialog(owner_);
    if (dialog.exec() == QDialog::Accepted)
        insert(pageMoveText(static_cast<PageMoveMode>(pageMoveDialogMode_), toU16(dialog.page())));
}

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
    if (path.isEmpty() || !name)
        return;
    insert(music ? bgmText(toU16(*name)) : soundEffectText(toU16(*name)));
}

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
    if (!size || !name)
        return;
    insert(backgroundImageCommand(toU16(*name), *size));
}

void CommandInsertion::runBackgroundImageEffect()
{
    EffectDialog dialog(services_, owner_);
    if (dialog.exec() == QDialog::Accepted)
        insert(backgroundImageEffectCommand(toU16(dialog.fileName()), dialog.pictureSize(), toU16(dialog.effect()),
                                            dialog.clearToBlack()));
}

void CommandInsertion::runCharacter()
{
    const QString path = services_.showOpenPicker(owner_, filters::picture(), workingDirectory());
    if (path.isEmpty())
        return;
    const std::optional<PictureSize> size = measurePicture(path);
    const std::optional<QString> name = fileNameFromPath(path);
    // The size travels in 16-bit values; a larger picture counts as unreadable.
    constexpr int Largest = std::numeric_limits<std::int16_t>::max();
    if (!size || !name || size->width > Largest || size->height > Largest)
        return;
    characterPosX_ = static_cast<std::int16_t>(size->width);
    characterPosY_ = static_cast<std::int16_t>(size->height);
    CharacterPlacementDialog placement(QSize(characterPosX_, characterPosY_), owner_);
    if (placement.exec() != QDialog::Accepted)
        return;
    characterPosX_ = static_cast<std::int16_t>(placement.corner().x);
    characterPosY_ = static_cast<std::int16_t>(placement.corner().y);
    insert(characterCommand(toU16(*name), {characterPosX_, characterPosY_}, *size));
}

void CommandInsertion::runFont()
{
    if (fontDialog_) {
        fontDialog_->show();
        fontDialog_->raise();
        fontDialog_->activateWindow();
        return;
    }
    fontDialog_ = new FontDialog(services_, QFontDatabase::families(), owner_);
    connect(fontDialog_, &QDialog::accepted, this, [this] {
        FontDialog* dialog = fontDialog_;
        insert(fontCommand(toU16(dialog->fontName()), toU16(dialog->sizeText()), dialog->bold(), dialog->italic()));
    });
    // Closed is gone: the next opening starts afresh, even before the deletion.
    connect(fontDialog_, &QDialog::finished, this, [this] {
        fontDialog_->deleteLater();
        fontDialog_ = nullptr;
    });
    fontDialog_->setModal(false);
    fontDialog_->show();
}

} // namespace velmora
