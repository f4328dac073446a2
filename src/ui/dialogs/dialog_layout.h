#pragma once
// What the insertion dialogs share: their frame, their places and sizes in
// twips (1/1440 inch; 15 twips make one pixel at 96 dots per inch, converted
// at the logical DPI of the screen), their fonts and their input boxes.
#include <QString>

class QDialog;
class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velmora::dialog {

// Pixels for a length in twips at the widget's logical DPI (horizontal for x,
// vertical for y).
int twipsX(const QWidget* widget, int twips);
int twipsY(const QWidget* widget, int twips);

// Gives the dialog its caption, a fixed client size in twips, a dialog frame
// with a close box but no minimise or maximise button. Call centreOnScreen
// once the size is final.
void setUpFixedDialog(QDialog* dialog, const QString& caption, int widthTwips, int heightTwips);
void centreOnScreen(QWidget* window);

// Places a control at left, top with the size width × height, all in twips.
void place(QWidget* control, int left, int top, int width, int height);
// Places a label at left, top and sizes it to its text.
void placeLabel(QLabel* label, int left, int top);

// The window's design font (ui_fonts.h), italic when asked.
QFont designFont(double pointSize, bool bold = false, bool italic = false);

// A label in the design font (9 pt unless given).
QLabel* label(QWidget* parent, const QString& text, double pointSize = 9);
// A one-line input box in the 14.25 pt font of the input boxes, named for
// assistive tools by the text of the label that asks for it.
QLineEdit* inputBox(QWidget* parent, const QString& accessibleName);
// Turns the input method off while the box has the focus (number boxes).
void makeNumberBox(QLineEdit* box);
// A push button in the design font. Enter presses the default button, or the
// button that has the focus.
QPushButton* button(QWidget* parent, const QString& text, bool isDefault = false);

} // namespace velmora::dialog
