/*
 * Offers the manual in two ways: showHelp() tries the outside file first and otherwise shows a
 * window that loads its HTML from the program's resources when it is constructed.
 */
#include "ui/app/help_window.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/files/path_helpers.h"

namespace velmora {

QString helpFileName()
{
    return QStringLiteral("説明書.HLP");
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Velmora  for HSP の使い方"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("manual"));
    browser_->setAccessibleName(QStringLiteral("使い方の説明"));
    browser_->setOpenLinks(true);
    QFile manual(QStringLiteral(":/velmora/manual.html"));
    // If the resource cannot be opened, the browser stays empty.
    if (manual.open(QIODevice::ReadOnly))
        browser_->setHtml(QString::fromUtf8(manual.readAll()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(720, 560);
}

QString HelpWindow::manualText() const
{
    return browser_->toPlainText();
}

void showHelp(QWidget* owner, HelpWindow*& helpWindow)
{
    const QString path = QDir(workingDirectory()).filePath(helpFileName());
    // openUrl() returns false when the desktop cannot open the file, which leads on to the
    // built-in manual.
    if (fileExists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    // The caller's pointer must start as null. Closing only hides the window, so later calls show
    // the same one again.
    if (!helpWindow)
        helpWindow = new HelpWindow(owner);
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}

} // namespace velmora
