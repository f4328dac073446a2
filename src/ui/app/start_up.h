#pragma once
// What the program settles before and right after it creates the
// application object: a display to open, a private runtime folder, Qt's own
// Japanese texts.
#include <QString>

class QCoreApplication;

namespace velmora {

// Whether the window system can be reached: the platform is chosen
// (QT_QPA_PLATFORM) or an X11 or Wayland display is named. Always true on
// Windows.
bool displayAvailable();

// The one line printed on stderr when there is none, in Japanese and English,
// pointing to velmora-cli.
QString noDisplayMessage();

// Makes and names a private runtime folder when XDG_RUNTIME_DIR is not set,
// as Qt would but without its warning. Call before the application object.
void provideRuntimeFolder();

// Makes Japanese the locale of the program (the file types the pickers
// show, among others); before the application is made.
void useJapaneseLocale();

// Installs Qt's own Japanese translations (file pickers, standard buttons,
// context menus), whatever the locale. False when they are not installed.
bool installJapaneseQtTranslations(QCoreApplication& app);

} // namespace velmora
