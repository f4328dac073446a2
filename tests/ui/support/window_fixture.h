#pragma once
// A main window answered by ScriptedUiServices, and ways to reach its
// controls by their designed names.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <memory>

#include "support/scripted_ui_services.h"
#include "ui/app/main_window.h"

namespace velmora::testing {

struct WindowFixture {
    ScriptedUiServices services;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(services);

    WindowFixture();

    QPlainTextEdit* editor() const;
    QLineEdit* pageNumber() const;
    QLineEdit* pageCount() const;
    QListWidget* pageList() const;
    QAction* item(const char* name) const;

    QStringList entries() const;
    QString editorText() const;             // as the widget shows it (LF)
    int selectedRow() const;                // -1 when none

    // Types text into widget, one key at a time (also characters QTest has
    // no key for, as an input method delivers them).
    static void type(QWidget* widget, const QString& text);
    // Selects the whole box and types text, one key at a time.
    void retype(QLineEdit* box, const QString& text) const;
    // Clicks the list entry at row.
    void clickEntry(int row) const;
};

} // namespace velmora::testing
