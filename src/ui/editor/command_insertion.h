#pragma once
// Runs the items of the command menu "コマンドの挿入(&C)": direct insertions and
// the dialogs that collect values for a command line. The text comes from the
// core's builders; it replaces the editor's selection through the Document.
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

class QWidget;

namespace velmora {

class CharacterPlacementDialog;
class PreviewWorker;

class Document;
class FontDialog;
class UiServices;

class CommandInsertion;

// One row of the command menu: what the author sees and what it does.
struct CommandMenuRow {
    const char16_t* caption;          // nullptr for a separator
    const char16_t* name;             // the item's object name
    void (*run)(CommandInsertion&);   // nullptr for separators and the 【…】 headings
};

class CommandInsertion : public QObject {
    Q_OBJECT
public:
    CommandInsertion(QWidget* owner, Document& document, UiServices& services, QObject* parent = nullptr);

    // The command menu "コマンドの挿入(&C)" in the order the author sees it.
    static const std::vector<CommandMenuRow>& menu();

private:
    void insert(std::u16string_view text);
    void insertFixed(std::u16string_view line);

    void runPageMove(int mode);
    void runChoice();
    void runCondition();
    void runTextSpeed();
    void runLineInput(int mode, const QString& caption, const QString& prompt);
    void runQuickSaveOn();
    void runSaveData(int mode);
    void runCalculation();
    void runSound(bool music);
    void runColor(int mode);
    void runBackgroundImage();
    void runBackgroundImageEffect();
    void runCharacter();
    // Puts the picture in the frame and asks screens for the game screen at
    // the insertion line, shown under the frame once it is there.
    void placeOverScreen(CharacterPlacementDialog& placement, PreviewWorker& screens, const QString& picturePath);
    void runFont();

    QWidget* owner_;
    Document& document_;
    UiServices& services_;

    // The dialog modes: set by a menu item just before its dialog opens, read
    // when the dialog's 決定 has been pressed; they keep their last value.
    int pageMoveDialogMode_ = 1;
    int saveDataDialogMode_ = 1;
    int lineInputDialogMode_ = 1;
    QString lineInputCaption_;
    QString lineInputPrompt_;
    int colorDialogMode_ = 1;
    // The picture's size before the placement window opens, the chosen corner after.
    std::int16_t characterPosX_ = 0;
    std::int16_t characterPosY_ = 0;

    QPointer<FontDialog> fontDialog_;   // at most one, not modal
};

} // namespace velmora
