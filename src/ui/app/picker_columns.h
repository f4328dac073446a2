#pragma once
// The file picker's columns in the program's language: Qt's own file dialog
// writes the modification dates in the system's format ("5 Jan 2027" under
// an English or C locale); this shows them as the program's locale does.
class QFileDialog;

namespace velmora {

void showDatesInProgramLocale(QFileDialog& dialog);

} // namespace velmora
