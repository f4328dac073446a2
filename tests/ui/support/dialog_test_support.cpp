/*
 * Plays the user's part in dialog tests and supplies the pictures they open. Message boxes and
 * pickers are answered at once from prepared data and recorded, while real modal dialogs are
 * reached by timers that fire inside their own event loop. Such an action must therefore be
 * scheduled before the call that opens the dialog, since that call blocks.
 */
#include "support/dialog_test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimer>

#include "ui/editor/command_insertion.h"

namespace velmora::test {

bool DialogScriptedServices::askOkCancel(QWidget*, const QString& text, const QString& title, bool)
{
    messages.append({text, title});
    return true;
}

void DialogScriptedServices::showMessage(QWidget*, const QString& text, const QString& title, bool)
{
    messages.append({text, title});
}

QString DialogScriptedServices::showOpenPicker(QWidget* owner, const QList<FileFilter>& filters,
                                               const QString& initialFolder)
{
    pickerCalls.append({owner, filters, initialFolder});
    // takeFirst needs a non-empty list, hence the check.
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString DialogScriptedServices::showSavePicker(QWidget* owner, const QList<FileFilter>& filters,
                                               const QString& initialFolder)
{
    // Open and save pickers share one queue and one record, so answers must be queued in the order
    // of the calls, whichever kind they are.
    return showOpenPicker(owner, filters, initialFolder);
}

namespace {

void pollModal(std::function<void(QDialog*)> action, int triesLeft)
{
    // Each try sets up the next, 5 ms apart, so 400 tries wait about two seconds. After the last
    // one the action is dropped without a sign, so a test should check that it ran.
    QTimer::singleShot(triesLeft > 0 ? 5 : 0, [action = std::move(action), triesLeft]() mutable {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible())
            action(dialog);
        else if (triesLeft > 0)
            pollModal(std::move(action), triesLeft - 1);
    });
}

void putWord(QByteArray& bytes, qsizetype at, int value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

} // namespace

void whenModal(std::function<void(QDialog*)> action)
{
    pollModal(std::move(action), 400);
}

QString writePicture(const QString& folder, const QString& fileName, int width, int height, const char* format)
{
    const QString path = QDir(folder).filePath(fileName);
    if (QByteArray(format) == "MAG") {
        QByteArray bytes = QByteArray("MAKI02  PC98") + QByteArray(18, ' ') + QByteArray("test\x1A");
        const qsizetype header = bytes.size();
        // A zeroed header and 16-colour palette put the near corner at 0, 0; only the inclusive
        // far corner is filled in, and no pixel data follows.
        bytes.append(QByteArray(32 + 48, '\0'));
        putWord(bytes, header + 8, width - 1);
        putWord(bytes, header + 10, height - 1);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(path, format);
    return path;
}

bool runMenuItem(CommandInsertion& insertion, const QString& menuItemName)
{
    for (const CommandMenuRow& row : CommandInsertion::menu()) {
        if (!row.caption || menuItemName != QString::fromUtf16(row.name))
            continue;
        // A matching row with nothing to run still counts as found.
        if (row.run)
            row.run(insertion);
        return true;
    }
    return false;
}

} // namespace velmora::test
