/*
 * Adds two play-test actions to the tools menu and turns each into an open PlayWindow. Every start
 * goes through script(), which builds the scenario's script or reports why it can't, and then
 * open(), which closes the previous window, turns page, line and keys into window options and
 * connects the signals. Starting at a page searches for a key route in between. The window's
 * signals come back here to move the editor along, to show an error's line and to pass keys to the
 * record handler.
 */
#include "ui/play/play_commands.h"

#include <QTimer>

#include "ui/app/on_screen.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "core/document/scenario.h"
#include "ui/editor/document_mirror.h"
#include "ui/app/main_window.h"
#include "ui/files/path_helpers.h"
#include "ui/play/play_route.h"
#include "ui/play/play_screen.h"
#include "ui/aids/tools_menu.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"

namespace velmora {
namespace {

const QString Title = QStringLiteral("テストプレイ");

QString generationFailure(const GenerationResult& result)
{
    QString text = QStringLiteral("テストプレイ用のスクリプトを作れませんでした。");
    text += toQString(generationFailureDetails(result));
    return text;
}

// Shown while the route is searched, which can take a moment on a large game.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so a copy would restore once too often and pop one set
    // elsewhere.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

PlayCommands::PlayCommands(MainWindow& window, Document& document, DocumentMirror& mirror, UiServices& services)
    : QObject(&window), window_(window), document_(document), mirror_(mirror), services_(services)
{
    setObjectName(QStringLiteral("playCommands"));
    addItems(window.tools().menu());
}

// The designed items of the window have names beginning with "mnu" and no
// shortcut keys; these two came later and are reached by F5 and Shift+F5.
void PlayCommands::addItems(QMenu* menu)
{
    if (!menu->isEmpty())
        menu->addSeparator()->setObjectName(QStringLiteral("toolsPlayBar"));
    QAction* all = menu->addAction(QStringLiteral("テストプレイ(&N)"));
    all->setObjectName(QStringLiteral("actionPlayTest"));
    all->setShortcut(QKeySequence(Qt::Key_F5));
    connect(all, &QAction::triggered, this, &PlayCommands::playFromStart);
    QAction* page = menu->addAction(QStringLiteral("このページからテストプレイ(&W)"));
    page->setObjectName(QStringLiteral("actionPlayTestFromPage"));
    page->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    connect(page, &QAction::triggered, this, &PlayCommands::playFromCurrentPage);
}

std::optional<PlayScript> PlayCommands::script()
{
    PlayScript script = buildPlayScript(document_.scenario().pageTexts);
    if (script.generation.ok)
        return script;
    const Diagnostic& error = script.generation.error;
    // An error without a page gets just the message. Otherwise the editor moves first, so the line
    // is already selected when the message opens.
    if (error.page > 0)
        mirror_.run([&] { document_.showPageLine(error.page, error.line); });
    services_.showMessage(&window_, generationFailure(script.generation), Title, true);
    return std::nullopt;
}

void PlayCommands::playFromStart()
{
    if (auto built = script())
        open(std::move(*built), 1, {});
}

void PlayCommands::playFromCurrentPage()
{
    playFromLine(document_.scenario().currentPage, 0);
}

void PlayCommands::playFromLine(int page, int line)
{
    auto built = script();
    if (!built)
        return;
    std::optional<std::vector<int>> route;
    {
        // The scope takes the wait cursor away before the question below can appear.
        BusyCursor busy;
        route = shortestPlayRoute(*built, page, gameFolder());
    }
    // A route can be found and still hold no keys; open() then enters the page directly, without
    // the question.
    if (route) {
        open(std::move(*built), page, *route, false, line);
        return;
    }
    QString question = QStringLiteral("ゲームの最初からページ %1 に着く道筋が見つかりませんでした。\r\n"
                                      "変数をすべて 0 にして、このページから始めますか？")
                           .arg(page);
    // With no keys open() starts on the page itself. Declining returns before open(), so a play
    // window that is already open stays.
    if (services_.askOkCancel(&window_, question, Title, true))
        open(std::move(*built), page, {}, false, line);
}

void PlayCommands::playRoute(const std::vector<int>& keys)
{
    // From page 1 open() would drop the keys; allKeys is what carries them through.
    if (auto built = script())
        open(std::move(*built), 1, keys, true);
}

void PlayCommands::open(PlayScript script, int startPage, const std::vector<int>& routeKeys, bool allKeys, int line)
{
    if (playWindow_)
        playWindow_->close();
    // A copy, so this run's route and line don't leak into options_, which later runs start from.
    PlayWindowOptions options = options_;
    bool byKeys = startPage > 1 && !routeKeys.empty();
    bool toLine = line > 1 && !allKeys;
    // Without keys the page is entered directly; a line still needs the replay to reach it.
    options.startPage = byKeys ? 1 : startPage;
    options.routePage = byKeys || toLine ? startPage : 0;
    options.routeKeys = byKeys || allKeys ? routeKeys : std::vector<int>{};
    options.routeLine = toLine ? line : 0;
    options.replayAllKeys = allKeys;
    // The main window is the parent and owns it; playWindow_ is a QPointer and turns null by
    // itself once the window is destroyed.
    playWindow_ = new PlayWindow(std::move(script), gameFolder(), services_, options, &window_);
    playWindow_->setWindowFlag(Qt::Window);
    connect(playWindow_, &PlayWindow::placeChanged, this, &PlayCommands::follow);
    connect(playWindow_, &PlayWindow::errorPlaceRequested, this, &PlayCommands::showErrorPlace);
    // recordHandler_ is read when the signal arrives, so a handler set while the window is open
    // still counts.
    connect(playWindow_, &PlayWindow::recordRequested, this, [this](int startPage, const QStringList& keys) {
        if (recordHandler_)
            recordHandler_(startPage, keys);
    });
    playWindow_->show();
    playWindow_->activateWindow();
    // Its status line never below the screen's edge (once the window
    // manager has framed it).
    QTimer::singleShot(0, playWindow_, [window = playWindow_.data()] { keepWindowOnScreen(*window); });
}

void PlayCommands::follow(int page, int line)
{
    if (page <= 0)
        return;
    // Focus goes back to the game just when its window is active, so typing in the editor isn't
    // interrupted.
    mirror_.run([&] { document_.showPageLine(page, line); });
    // The editor shows the line; the keys stay with the game.
    if (playWindow_ && playWindow_->isActiveWindow())
        playWindow_->screen()->setFocus();
}

void PlayCommands::showErrorPlace(int page, int line)
{
    mirror_.run([&] { document_.showPageLine(page, line); });
    window_.raise();
    window_.activateWindow();
}

QString PlayCommands::gameFolder() const
{
    const QString file = toQString(document_.scenario().currentFilePath);
    // A scenario without a file path uses the working directory. The route search and the window
    // are both given this folder, so they agree on the game's files.
    return file.isEmpty() ? workingDirectory() : QFileInfo(file).absolutePath();
}

} // namespace velmora
