/*
 * Lets the user pick or type a font and see it in a sample before accepting. The constructor
 * builds the controls, then the buttons, and then calls updateSample() for the first time; after
 * that, a change to the name, size or style boxes calls it again. It reads the controls afresh and
 * looks the name up in choices_ to find the face to draw with. onOk() passes the name and size to
 * the grammar's check and closes the dialog only when they are accepted.
 */
#include "ui/dialogs/font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyle>
#include <QLabel>

#include <algorithm>
#include <QLineEdit>
#include <QPushButton>

#include "core/grammar/insertion_font.h"
#include "core/text/text.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"

namespace velmora {

namespace {

QList<FontFamilyChoice> drawnInTheirOwnFaces(const QStringList& families)
{
    // Fetched once, before the loop, because the list is the same for each name.
    const QStringList installed = QFontDatabase::families();
    QList<FontFamilyChoice> choices;
    for (const QString& family : families)
        choices.append({family, family, installed.contains(family)});
    return choices;
}

} // namespace

FontDialog::FontDialog(UiServices& services, const QStringList& families, QWidget* parent)
    : FontDialog(services, drawnInTheirOwnFaces(families), parent)
{
}

// Taller than the designed 1665 twips by the sample and its note.
FontDialog::FontDialog(UiServices& services, const QList<FontFamilyChoice>& choices, QWidget* parent)
    : FixedDialog(QStringLiteral("フォントの設定"), 3255, 2835, parent), services_(services), choices_(choices)
{
    setObjectName(QStringLiteral("Form4"));
    buildControls();
    buildButtons();
    // Has to follow buildControls(), since it reads the name, size and style boxes and writes to
    // the sample and the note.
    updateSample();
    // Combo1, Check1, Check2, Command1, Command2, Text1.
    setTabOrder(combo1_, check1_);
    setTabOrder(check1_, check2_);
    setTabOrder(check2_, command1_);
    setTabOrder(command1_, command2_);
    setTabOrder(command2_, text1_);
    combo1_->setFocus();
}

void FontDialog::buildControls()
{
    const QString fontLabel = QStringLiteral("フォント名");
    const QString sizeLabel = QStringLiteral("サイズ");
    const QString styleLabel = QStringLiteral("スタイル");
    dialog::placeLabel(dialog::label(this, fontLabel, 12), 120, 120);
    dialog::placeLabel(dialog::label(this, sizeLabel, 12), 120, 480);
    dialog::placeLabel(dialog::label(this, styleLabel, 12), 120, 840);

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setAccessibleName(fontLabel);
    // Typed names are taken as they are: a font of the game machine need not be here.
    combo1_->setEditable(true);
    // Without this, pressing Enter in the box would add the typed name to the list.
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    combo1_->lineEdit()->setAccessibleName(fontLabel);
    // An editable combo box comes with a completer that could turn a typed name into a similar one
    // from the list.
    combo1_->setCompleter(nullptr);
    int widest = 0;
    for (const FontFamilyChoice& choice : choices_) {
        combo1_->addItem(choice.name);
        QFont face(choice.drawnWith);
        face.setPointSizeF(12);
        // A symbol font would draw its own name in its pictures: that name
        // is shown in the list's own font, to be read.
        if (isSymbolFont(choice.drawnWith))
            face = combo1_->view()->font();
        else
            combo1_->setItemData(combo1_->count() - 1, face, Qt::FontRole);
        // Measured in the face the row is drawn with, as the same name can be much wider in one
        // font than in another.
        widest = std::max(widest, QFontMetrics(face).horizontalAdvance(choice.name));
    }
    // The open list shows every name whole, wider than the box if need be.
    combo1_->view()->setMinimumWidth(widest + 2 * combo1_->view()->frameWidth() +
                                     combo1_->view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
    // Adding the first item to an empty combo box selects it. Clearing the selection makes the
    // dialog open with no font named, and doing so before the connection below avoids an update
    // while the sample does not exist yet.
    combo1_->setCurrentIndex(-1);
    dialog::place(combo1_, 1200, 120, 1815, 300);
    connect(combo1_, &QComboBox::currentTextChanged, this, &FontDialog::updateSample);

    // The same 16 that updateSample() falls back to when the box holds no usable size.
    text1_ = new QLineEdit(QStringLiteral("16"), this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAccessibleName(sizeLabel);
    dialog::place(text1_, 1200, 480, 1815, 270);
    connect(text1_, &QLineEdit::textChanged, this, &FontDialog::updateSample);

    check1_ = new QCheckBox(QStringLiteral("太字"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    // Each style box shows its own effect: this caption is bold, the next one italic.
    check1_->setFont(dialog::designFont(9, true));
    dialog::place(check1_, 1200, 840, 1335, 255);
    check2_ = new QCheckBox(QStringLiteral("斜体"), this);
    check2_->setObjectName(QStringLiteral("Check2"));
    check2_->setFont(dialog::designFont(11.25, false, true));
    dialog::place(check2_, 2160, 840, 1815, 255);
    connect(check1_, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(check2_, &QCheckBox::toggled, this, &FontDialog::updateSample);

    sample_ = new QLabel(QStringLiteral(u"あア漢字 Aa 123"), this);
    sample_->setObjectName(QStringLiteral("fontSample"));
    sample_->setAccessibleName(QStringLiteral(u"見本"));
    sample_->setFrameShape(QFrame::StyledPanel);
    sample_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sample_->setAutoFillBackground(true);
    dialog::place(sample_, 120, 1200, 3015, 840);
    note_ = dialog::label(this, QString());
    note_->setObjectName(QStringLiteral("fontStandInNote"));
    note_->setWordWrap(true);
    dialog::place(note_, 120, 2070, 3015, 270);
}

// Works out the face in three steps: the matching entry of choices_, else an installed family of
// the typed name, else the design font with the note shown. Size and styles are then applied to
// whichever face was found.
void FontDialog::updateSample()
{
    const QString name = fontName();
    QString drawnWith;
    bool installed = false;
    for (const FontFamilyChoice& choice : choices_) {
        if (choice.name == name) {
            drawnWith = choice.drawnWith;
            installed = choice.installed;
            break;
        }
    }
    // Reached for a typed name outside the list, or for an entry without a face. An empty name
    // counts as installed, so the note stays hidden until something is named.
    if (drawnWith.isEmpty()) {
        installed = name.isEmpty() || QFontDatabase::families().contains(name);
        drawnWith = installed ? name : QString();
    }
    QFont face = drawnWith.isEmpty() ? dialog::designFont(12) : QFont(drawnWith);
    // HSP gives the character height in pixels; the sample box shows what fits.
    long long size = 16;
    // A failed read or a number below 1 gives 16, so clearing the box while typing keeps the
    // sample readable.
    if (!readBoxWholeNumber(toU16(text1_->text()), size) || size < 1)
        size = 16;
    // The limit is applied before the conversion to int, so a huge number cannot overflow: 150 is
    // drawn at 99 pixels, 24 at 24. The pixel size replaces any point size the face had.
    face.setPixelSize(static_cast<int>(std::min<long long>(size, 99)));
    face.setBold(bold());
    face.setItalic(italic());
    sample_->setFont(face);
    note_->setText(installed ? QString()
                             : QStringLiteral(u"このフォントはここにないため、見本は代わりのフォントです。"));
}

void FontDialog::buildButtons()
{
    command1_ = dialog::button(this, QStringLiteral("決定"), true);
    command1_->setObjectName(QStringLiteral("Command1"));
    dialog::place(command1_, 120, 2370, 1455, 375);
    command2_ = dialog::button(this, QStringLiteral("キャンセル"));
    command2_->setObjectName(QStringLiteral("Command2"));
    dialog::place(command2_, 1680, 2370, 1455, 375);
    connect(command1_, &QPushButton::clicked, this, &FontDialog::onOk);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

// Spaces around a typed name are dropped here, so the sample lookup and the check in onOk() see
// the same name.
QString FontDialog::fontName() const { return combo1_->currentText().trimmed(); }

// Passed on as typed; updateSample() and onOk() each interpret the text for themselves.
QString FontDialog::sizeText() const { return text1_->text(); }
bool FontDialog::bold() const { return check1_->isChecked(); }
bool FontDialog::italic() const { return check2_->isChecked(); }

// Both refusals return without closing, which leaves the entries in place to be corrected. Only
// the size refusal shows a message.
void FontDialog::onOk()
{
    // There is no default case, so a compiler can warn when a new check result is added and not
    // handled here.
    switch (insertion::checkFontChoice(toU16(fontName()), toU16(sizeText()))) {
    case insertion::FontChoiceCheck::Empty:
        return;
    case insertion::FontChoiceCheck::SizeTooLarge:
        services_.showMessage(this, QStringLiteral("フォントのサイズは99までです。"), QStringLiteral("フォントの設定"), false);
        return;
    case insertion::FontChoiceCheck::Accepted:
        accept();
        return;
    }
}

} // namespace velmora
