#pragma once
// The frame of every dialog and message box of the program: a title and a
// close box, no minimise or maximise button (a window manager shows those
// for a plain Qt::Dialog).
#include <QWidget>

namespace velmora {

inline void useDialogFrame(QWidget* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

} // namespace velmora
