// The first start: the editor without a display says so in one line and
// exits 1; Qt's own dialogs speak Japanese whatever the locale.
#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "ui/app/picker_columns.h"
#include "ui/app/start_up.h"

// Checks the editor's start from outside and Qt's own dialogs from inside. The first test runs the
// real editor as a child process with the display settings taken away, and reads its exit code and
// output; the other two show Qt's file dialog in this process and read its visible texts. main()
// sets the C locale before the application object exists, and the child processes inherit that
// environment. The dialog's texts are judged mainly by the kind of characters in them, not by
// exact wording.
class FirstStartTest : public QObject {
    Q_OBJECT
private slots:
    void withoutADisplayOneLineAndExitOne();
    void filePickerLabelsAreJapaneseUnderTheCLocale();
    void filePickerColumnsAndHelpAreJapaneseUnderTheCLocale();
};

void FirstStartTest::withoutADisplayOneLineAndExitOne()
{
#ifdef _WIN32
    QSKIP("Windows always has a display: the check for one is for X11 and Wayland");
#endif
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit a display, or a platform plugin such as offscreen, from
    // the test run and start normally.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(VELMORA_EDITOR), {QStringLiteral(VELMORA_SOURCE_DIR "/examples/sample.ssf")});
    QVERIFY(editor.waitForFinished(20000));
    // A crash or an abort gives CrashExit, so the exit code means something only after this check.
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 1);
    const QString err = QString::fromUtf8(editor.readAllStandardError());
    // One line break in all, together with the check that the text ends in one, makes the message
    // exactly one line.
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY2(err.endsWith(QLatin1Char('\n')), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral(u"画面がない")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("no display")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("velmora-cli")), qPrintable(err));
    QVERIFY(editor.readAllStandardOutput().isEmpty());

    // Help needs no window.
    editor.start(QStringLiteral(VELMORA_EDITOR), {QStringLiteral("--version")});
    // The process object keeps its environment between starts, so this run has no display either.
    QVERIFY(editor.waitForFinished(20000));
    QCOMPARE(editor.exitCode(), 0);
}

void FirstStartTest::filePickerLabelsAreJapaneseUnderTheCLocale()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY(velmora::installJapaneseQtTranslations(*QCoreApplication::instance()));
    QFileDialog picker;
    // The native dialog has no Qt child widgets to search, so Qt's own dialog must be used.
    picker.setOption(QFileDialog::DontUseNativeDialog);
    picker.setAcceptMode(QFileDialog::AcceptOpen);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QStringList labels;
    for (const QLabel* label : picker.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            labels.append(label->text());
    QVERIFY(!labels.isEmpty());
    // Hiragana begins at 0x3040, and katakana and kanji lie above it, so one such character is
    // enough: 開く(&O) passes on its first character, while Open does not pass.
    const auto japanese = [](const QString& text) {
        for (const QChar c : text)
            if (c.unicode() >= 0x3040)
                return true;
        return false;
    };
    for (const QString& text : labels)
        QVERIFY2(japanese(text), qPrintable(labels.join(QStringLiteral(" | "))));
    for (const QPushButton* button : picker.findChildren<QPushButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            QVERIFY2(japanese(button->text()), qPrintable(button->text()));
}

void FirstStartTest::filePickerColumnsAndHelpAreJapaneseUnderTheCLocale()
{
    velmora::useJapaneseLocale();
    QTemporaryDir dir;
    QFile picture(dir.filePath(QStringLiteral("room.bmp")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write("BM");
    picture.close();
    QFileDialog picker;
    picker.setOption(QFileDialog::DontUseNativeDialog);
    velmora::showDatesInProgramLocale(picker);
    picker.setDirectory(dir.path());
    picker.setViewMode(QFileDialog::Detail);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    auto* view = picker.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(view);
    // The file model reads the folder in the background, so the row may appear only some time
    // after the window does.
    QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) == 1);
    const QModelIndex row = view->model()->index(0, 0, view->rootIndex());
    const QString type = row.siblingAtColumn(2).data().toString();
    const QString date = row.siblingAtColumn(3).data().toString();
    // Three letters in a row catch an English month or file kind, such as Jan or File, and let
    // shorter runs such as AM through.
    const auto latinWord = QRegularExpression(QStringLiteral("[A-Za-z]{3,}"));
    QVERIFY2(!type.contains(latinWord) || type.contains(QStringLiteral("BMP")), qPrintable(type));
    QVERIFY2(!date.contains(latinWord), qPrintable(date));
    QVERIFY2(date.contains(QString::number(QDate::currentDate().year())), qPrintable(date));

    // velmora --help: no line of Qt's own left in English.
    QProcess editor;
    editor.start(QStringLiteral(VELMORA_EDITOR), {QStringLiteral("--help")});
    QVERIFY(editor.waitForFinished(20000));
    const QString help = QString::fromUtf8(editor.readAllStandardOutput());
    QVERIFY2(help.contains(QStringLiteral("--help")), qPrintable(help));
    QVERIFY2(!help.contains(QStringLiteral("Displays")), qPrintable(help));
}

// The C locale, as a bare system or CI has it.
int main(int argc, char* argv[])
{
    // Must come before the application is built, because Qt takes its locale from the environment
    // as it starts.
    qputenv("LANG", "C");
    qputenv("LC_ALL", "C");
    QApplication app(argc, argv);
    FirstStartTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_first_start.moc"
