#pragma once
// Windows kept whole on the screen they are on, and floating panels placed
// where they hide nothing of the main window.
class QWidget;

namespace velmora {

// Moves window (its frame included) back inside its screen's free area,
// its top left corner first when it is larger.
void keepWindowOnScreen(QWidget& window);

// Places a panel that was just floated beside owner: below it, else to its
// right, else to its left, where the screen has room; else where it is, on
// the screen.
void placeBeside(QWidget& panel, const QWidget& owner);

} // namespace velmora
