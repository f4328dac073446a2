// velmora: the editor. "velmora [FILE.ssf]" opens the scenario given.
// "--screenshot PNG" (for tests) saves a picture of the window once it is
// shown and ends the program.
#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include "ui/app/main_window.h"
#include "ui/app/qt_ui_services.h"
#include "ui/files/recovery_keeper.h"
#include "ui/app/start_up.h"

#include <cstdio>

namespace {

bool asksForHelpOrVersion(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--")
            return false;
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

void saveScreenshotAndQuit(QMainWindow& window, const QString& file)
{
    QTimer::singleShot(1500, &window, [&window, file] {
        if (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed()) {
            QApplication::exit(3);
            return;
        }
        // The screen's own pixels, so the frame and open popups show too.
        const QRect area = window.frameGeometry();
        QPixmap shot = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        if (shot.isNull())
            shot = window.grab();
        QApplication::exit(shot.save(file, "PNG") ? 0 : 2);
    });
}

} // namespace

int main(int argc, char* argv[])
{
    if (!velmora::displayAvailable()) {
        // Help and version need no window; anything else does.
        if (!asksForHelpOrVersion(argc, argv)) {
            std::fprintf(stderr, "%s\n", velmora::noDisplayMessage().toUtf8().constData());
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    velmora::provideRuntimeFolder();
    velmora::useJapaneseLocale();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    // No application display name: on X11 Qt appends it to every window
    // title, and the dialogs' captions must read exactly as designed.
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmora/velmora.png")));
    QApplication::setDesktopFileName(QStringLiteral("velmora"));
    velmora::installJapaneseQtTranslations(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Velmora  for HSP: シナリオエディタ"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("開くシナリオソースファイル (.ssf)"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("表示したウィンドウを PNG に保存して終了します（試験用）。"),
                                        QStringLiteral("png"));
    parser.addOption(screenshot);
    parser.process(app);
    if (parser.positionalArguments().size() > 1)
        parser.showHelp(1);

    velmora::QtUiServices services;
    velmora::MainWindow window(services);
    // Centred on the screen at its designed size.
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.keepWorkIn(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.openFile(parser.positionalArguments().first());
    else
        window.recovery()->offerUntitled();
    if (parser.isSet(screenshot))
        saveScreenshotAndQuit(window, parser.value(screenshot));
    return app.exec();
}
