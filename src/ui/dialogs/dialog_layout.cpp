/*
 * Turns the twips measures of the dialogs into pixels and creates their controls with the shared
 * fonts. Places and sizes go through twipsX and twipsY, which read the logical DPI of the widget
 * itself, so one set of numbers serves different screen scales. The factories only create and
 * style a control; the caller places it afterwards with place or placeLabel.
 */
#include "ui/dialogs/dialog_layout.h"

#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "ui/app/qt_text.h"
#include "ui/app/twips.h"
#include "ui/app/ui_fonts.h"

namespace velmora::dialog {

int twipsX(const QWidget* widget, int twips)
{
    return twipsToPixels(twips, widget->logicalDpiX());
}

int twipsY(const QWidget* widget, int twips)
{
    return twipsToPixels(twips, widget->logicalDpiY());
}

void setUpFixedDialog(QDialog* dialog, const QString& caption, int widthTwips, int heightTwips)
{
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A width of 6720 twips gives 448 pixels at 96 dots per inch.
    dialog->setFixedSize(twipsX(dialog, widthTwips), twipsY(dialog, heightTwips));
    dialog->setFont(designFont(9));
}

void centreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame geometry includes the title bar and borders, and move() also sets the frame's
    // corner, so the whole window is centred and not just its client area.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(twipsX(control, left), twipsY(control, top), twipsX(control, width),
                         twipsY(control, height));
}

void placeLabel(QLabel* label, int left, int top)
{
    // The size comes from the current text and font, so both must be set before this call; a later
    // change of text needs another adjustSize.
    label->adjustSize();
    label->move(twipsX(label, left), twipsY(label, top));
}

QFont designFont(double pointSize, bool bold, bool italic)
{
    // The qualified name is needed: a plain designFont would find this function itself and recurse
    // without end.
    QFont font = velmora::designFont(pointSize, bold);
    font.setItalic(italic);
    return font;
}

QLabel* label(QWidget* parent, const QString& text, double pointSize)
{
    auto* label = new QLabel(text, parent);
    label->setFont(designFont(pointSize));
    return label;
}

QLineEdit* inputBox(QWidget* parent, const QString& accessibleName)
{
    auto* box = new QLineEdit(parent);
    box->setFont(designFont(14.25));
    box->setAccessibleName(accessibleName);
    return box;
}

void makeNumberBox(QLineEdit* box)
{
    // Without input method the keys give half-width digits directly.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhLatinOnly);
}

QPushButton* button(QWidget* parent, const QString& text, bool isDefault)
{
    auto* button = new QPushButton(text, parent);
    button->setFont(designFont(9));
    button->setDefault(isDefault);
    return button;
}

} // namespace velmora::dialog
