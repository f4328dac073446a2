#pragma once
// "使い方(&H)": the help file "説明書.HLP" of the working directory goes to the
// desktop's handler for it; when there is none, or it cannot be opened, the
// manual built into the program is shown in a window of its own.
#include <QDialog>

class QTextBrowser;

namespace velmora {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    QString manualText() const;

private:
    QTextBrowser* browser_;
};

// Shows the help: the help file when the desktop can open it, else the
// built-in manual in helpWindow (created on first use, parented to owner).
void showHelp(QWidget* owner, HelpWindow*& helpWindow);

// The name looked up in the working directory.
QString helpFileName();

} // namespace velmora
