// The first start: the editor without a display says so in one line and
// exits 1; Qt's own dialogs speak Japanese whatever the locale.
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "ui/app/start_up.h"

// Runs the built editor as a child process with no display named in its environment and checks its
// exit code and output, then opens a Qt file dialog inside this process and reads its labels. The
// tests share the application object and the C locale variables that main sets before building it.
// The child process inherits those variables, so both tests run under the C locale.
class FirstStartTest : public QObject {
    Q_OBJECT
private slots:
    void withoutADisplayOneLineAndExitOne();
    void filePickerLabelsAreJapaneseUnderTheCLocale();
};

void FirstStartTest::withoutADisplayOneLineAndExitOne()
{
#ifdef _WIN32
    QSKIP("Windows always has a display: the check for one is for X11 and Wayland");
#endif
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Any one of these could give the child a display or another Qt platform such as offscreen,
    // and it would then start instead of exiting 1.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(VELMORA_EDITOR), {QStringLiteral(VELMORA_SOURCE_DIR "/examples/sample.ssf")});
    // False on a timeout as well as on a failed start, so a hung editor fails the test after 20
    // seconds.
    QVERIFY(editor.waitForFinished(20000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 1);
    const QString err = QString::fromUtf8(editor.readAllStandardError());
    // Together with the next check this means exactly one line: "a\nb" passes the count but not
    // the ending.
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY2(err.endsWith(QLatin1Char('\n')), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral(u"画面がない")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("no display")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("velmora-cli")), qPrintable(err));
    QVERIFY(editor.readAllStandardOutput().isEmpty());

    // Help needs no window.
    editor.start(QStringLiteral(VELMORA_EDITOR), {QStringLiteral("--version")});
    // The child still has no display here, so exit code 0 shows that --version is answered without
    // one.
    QVERIFY(editor.waitForFinished(20000));
    QCOMPARE(editor.exitCode(), 0);
}

void FirstStartTest::filePickerLabelsAreJapaneseUnderTheCLocale()
{
    QLocale::setDefault(QLocale::c());
    // Installed before the picker is built, so its widgets get their texts with the translation in
    // place.
    QVERIFY(velmora::installJapaneseQtTranslations(*QCoreApplication::instance()));
    QFileDialog picker;
    // A native dialog would leave no QLabel or QPushButton children to inspect.
    picker.setOption(QFileDialog::DontUseNativeDialog);
    picker.setAcceptMode(QFileDialog::AcceptOpen);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QStringList labels;
    for (const QLabel* label : picker.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            labels.append(label->text());
    // With no labels found, the loop below would pass without checking anything.
    QVERIFY(!labels.isEmpty());
    // One character from the kana blocks upwards is enough, so a label mixing kana with a Latin
    // shortcut letter passes, while a purely ASCII one fails.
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

// The C locale, as a bare system or CI has it.
int main(int argc, char* argv[])
{
    // Set before QApplication is built, because Qt takes its locale from the environment.
    qputenv("LANG", "C");
    qputenv("LC_ALL", "C");
    QApplication app(argc, argv);
    FirstStartTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_first_start.moc"
