#include "ui/app/main_window.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "ui/app/action_states.h"
#include "ui/app/dock_room.h"
#include "ui/editor/command_insertion.h"
#include "ui/editor/history_commands.h"
#include "ui/editor/document_mirror.h"
#include "ui/editor/editor_widget.h"
#include "ui/files/file_commands.h"
#include "ui/files/kept_versions_command.h"
#include "ui/files/recovery_keeper.h"
#include "ui/files/version_keeper.h"
#include "ui/dialogs/heading_dialog.h"
#include "ui/app/help_window.h"
#include "ui/editor/page_box.h"
#include "ui/editor/page_list_widget.h"
#include "ui/files/path_helpers.h"
#include "ui/app/qt_text.h"
#include "ui/aids/script_line_lookup.h"
#include "ui/aids/problems_panel.h"
#include "ui/aids/tools_menu.h"
#include "ui/app/twips.h"
#include "ui/app/ui_fonts.h"
#include "ui/app/ui_services.h"
#include "ui/app/version_box.h"

// The icon and the manual are compiled into the static UI library, where the
// linker keeps them only when they are asked for by name.
static void initVelmoraResources()
{
    Q_INIT_RESOURCE(velmora);
}

namespace velmora {

MainWindow::MainWindow(UiServices& services, QWidget* parent) : QMainWindow(parent), services_(services)
{
    initVelmoraResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QStringLiteral(":/velmora/velmora.png")));
    setAcceptDrops(true);
    buildControls();
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->setSizeGripEnabled(false);
    savedNote_ = new QLabel(statusBar());
    savedNote_->setObjectName(QStringLiteral("savedNote"));
    savedNote_->setAccessibleName(QStringLiteral("保存の状況"));
    savedNote_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    statusBar()->addWidget(savedNote_, 1);
    states_ = new ActionStates(this);
    mirror_ = std::make_unique<DocumentMirror>(
        document_, services_, this, MirroredWidgets{editor_, pageNumber_, pageCount_, pageList_});
    connect(mirror_.get(), &DocumentMirror::shown, states_, &ActionStates::update);
    connect(mirror_.get(), &DocumentMirror::headingEditRequested, this, &MainWindow::editHeading);
    files_ = std::make_unique<FileCommands>(document_, *mirror_, services_, this);
    files_->setSaved([this](const QString& path) { showSaved(path); });
    connect(mirror_.get(), &DocumentMirror::actionEnded, this, &MainWindow::showFileInTitle);
    showFileInTitle();
    insertion_ = std::make_unique<CommandInsertion>(this, document_, services_);

    buildFileMenu();
    buildPageItems();
    buildCommandMenu();
    dockRoom_ = new DockRoom(*this);
    tools_ = new ToolsMenu(*this, document_, *editor_, [this](const std::function<void()>& change) { mirror_->run(change); });
    dockRoom_->watch(tools_->panel());
    tools_->watchPageList(pageList_->model());
    tools_->registerStates(*states_);
    new ScriptLineLookup(this, document_, services_, [this](const std::function<void()>& change) { mirror_->run(change); },
                         tools_->menu());
    menuBar()->addMenu(tools_->menu());
    buildHistoryItems();
    buildStoryDocks();
    // Further menus (such as ツール(&T)) go here, or later through
    // insertMenuBeforeHelp(), so that ヘルプ(&H) stays last.
    buildHelpMenu();
    buildPlayDocks();
    states_->update();

    resize(designedSize());
    editor_->setFocus();
}

MainWindow::~MainWindow() = default;

int MainWindow::px(int twips) const
{
    return twipsToPixels(twips, logicalDpiY());
}

int MainWindow::twips(int pixels) const
{
    return pixelsToTwips(pixels, logicalDpiY());
}

void MainWindow::buildControls()
{
    auto* client = new QWidget(this);

    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    // Text1 comes first in the tab order and has the focus when the window opens.
    editor_ = new EditorWidget(client);
    editor_->setGeometry(px(1560), 0, px(4575), px(3855));

    pageList_ = new PageListWidget(client);
    pageList_->setGeometry(0, 0, px(1575), px(3840));

    bar_ = new QWidget(client);
    bar_->setObjectName(QStringLiteral("Picture2"));
    bar_->setAutoFillBackground(true);
    bar_->setGeometry(0, px(3960), px(6135), px(495));

    pageNumber_ = new PageBox(QStringLiteral("Text2"), QStringLiteral("ページ番号"), bar_);
    pageNumber_->setGeometry(px(120), px(120), px(975), px(255));

    pageLabel_ = new QLabel(QStringLiteral("ページ目の編集中"), bar_);
    pageLabel_->setObjectName(QStringLiteral("Label5"));
    pageLabel_->setFont(designFont(12, true));
    pageLabel_->move(px(1200), px(120));
    pageLabel_->adjustSize();

    countLabel_ = new QLabel(QStringLiteral("総ページ数"), bar_);
    countLabel_->setObjectName(QStringLiteral("Label6"));
    countLabel_->setFont(designFont(12, true));
    countLabel_->setAttribute(Qt::WA_TranslucentBackground);
    countLabel_->move(px(3720), px(120));
    countLabel_->adjustSize();

    pageCount_ = new PageBox(QStringLiteral("Text4"), QStringLiteral("総ページ数"), bar_);
    pageCount_->setGeometry(px(5040), px(120), px(975), px(255));

    setTabOrder(editor_, pageNumber_);
    setTabOrder(pageNumber_, pageCount_);
    setTabOrder(pageCount_, pageList_);
    for (QWidget* target : {static_cast<QWidget*>(editor_->viewport()), static_cast<QWidget*>(pageList_->viewport())})
        target->installEventFilter(this);
    // Docked panels narrow the client area without resizing the window.
    client->installEventFilter(this);
    editor_->installEventFilter(this);
    pageList_->installEventFilter(this);
    keepRoomForControls();
}

void MainWindow::keepRoomForControls()
{
    auto fiveLines = [](const QAbstractScrollArea* box, int line) {
        return 5 * line + 2 * box->frameWidth() + box->horizontalScrollBar()->sizeHint().height() + 8;
    };
    const int editorLines = fiveLines(editor_, editor_->fontMetrics().lineSpacing());
    const int listRows = fiveLines(pageList_, qMax(pageList_->sizeHintForRow(0), pageList_->fontMetrics().lineSpacing()));
    // The layout rule gives the list the outer height less 1300 twips, and
    // the editor the list's height: the client area is at least that much
    // taller than the five lines.
    const int height = qMax(editorLines, listRows) + px(1300);
    // The editor's width is the outer width less 1670 twips: a dozen
    // characters at least; and the bar keeps its page number, its label and
    // the page count apart.
    const int editorWidth = 12 * editor_->fontMetrics().horizontalAdvance(QChar(0x3042))
        + editor_->verticalScrollBar()->sizeHint().width() + 2 * editor_->frameWidth();
    const int barWidth = pageLabel_->x() + pageLabel_->sizeHint().width() + px(2450) + px(240);
    centralWidget()->setMinimumSize(qMax(editorWidth + px(1670), barWidth), height);
}

QSize MainWindow::designedSize() const
{
    // When the platform's fonts make the menu bar wider than the designed
    // client width, the window opens wide enough to show every item of it.
    const int width = qMax(px(6135), menuBar()->sizeHint().width());
    // The status bar below the controls is added to the designed height.
    return {width, px(4515) + menuBar()->sizeHint().height() + statusBar()->sizeHint().height()};
}

bool MainWindow::openFile(const QString& path)
{
    return files_->openScenarioFile(path);
}

void MainWindow::keepWorkIn(const QString& folder)
{
    if (recovery_)
        return;
    recovery_ = new RecoveryKeeper(document_, *mirror_, services_, this, QDir(folder).filePath(QStringLiteral("recovery")));
    versions_ = std::make_unique<VersionKeeper>(services_, this, QDir(folder).filePath(QStringLiteral("versions")));
    files_->keepWork(recovery_, versions_.get());
    files_->keepOpenFilesIn(QDir(folder).filePath(QStringLiteral("open")));
    new KeptVersionsCommand(document_, *files_, services_, *versions_, this, tools_->menu());
}

void MainWindow::insertMenuBeforeHelp(QMenu* menu)
{
    menuBar()->insertMenu(helpMenu_->menuAction(), menu);
}

void MainWindow::editHeading()
{
    if (document_.selectedEntry() < 0)
        return;
    const QString heading = toQString(document_.beginHeadingEdit());
    HeadingDialog dialog(heading, this);
    if (dialog.exec() == QDialog::Accepted)
        mirror_->run([&] { document_.acceptHeading(toU16(dialog.heading())); });
}

void MainWindow::showFileInTitle()
{
    const QString path = toQString(document_.scenario().currentFilePath);
    // The designed caption stays as the program's name after the file's.
    const QString name = path.isEmpty() ? QStringLiteral("無題") : QFileInfo(path).fileName();
    const QString title = name + QStringLiteral("[*] - Velmora  for HSP");
    if (windowFilePath() != path)
        setWindowFilePath(path);
    if (windowTitle() != title)
        setWindowTitle(title);
    setWindowModified(document_.isModified());
}

void MainWindow::showSaved(const QString& path)
{
    showFileInTitle();
    savedNote_->setText(QStringLiteral("「%1」に保存しました（%2）")
                            .arg(QDir::toNativeSeparators(path),
                                 QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"))));
}

void MainWindow::showVersion()
{
    services_.showMessage(this, versionBoxText(), QStringLiteral("バージョン情報"), false);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    applyLayoutRule();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    applyLayoutRule();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // A window manager adds its frame after the first show, and the outer
    // size the rule works from grows with it; what reports that is the move
    // into the frame, not a resize of the window.
    applyLayoutRule();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        applyLayoutRule();
    if (event->type() == QEvent::FontChange && editor_)
        keepRoomForControls();
    // Back in the window: a file changed on disk meanwhile is offered for
    // reading again, once the activation has been handled.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] { files_->checkFileOnDisk(); });
}

void MainWindow::applyLayoutRule()
{
    // W and H are the outer size (frame, title bar and menu bar included).
    // The rule stops at the first step that would make a width or height
    // negative and leaves the rest as it was.
    // Docked panels take their room from the controls' area, so they count
    // as outside the window here.
    const QSize docks = size() - centralWidget()->size() - QSize(0, menuBar()->height());
    const QSize outer = frameGeometry().size() - docks.expandedTo(QSize(0, 0));
    const int w = twips(outer.width());
    const int h = twips(outer.height());
    if (w - 1670 < 0)
        return;
    // Maximised, the page list takes a share of the width too, so long
    // headings show; otherwise it keeps its designed width.
    const int listWidth = isMaximized() || isFullScreen() ? qMax(1575, w / 5) : 1575;
    const int wider = listWidth - 1575;
    pageList_->resize(px(listWidth), pageList_->height());
    editor_->move(px(1560 + wider), 0);
    editor_->resize(px(w - 1670 - wider), editor_->height());
    if (h - 1300 < 0)
        return;
    // A list box holds whole rows, so the height it takes is read back.
    const int listHeight = twips(pageList_->setWholeRowHeight(px(h - 1300)));
    editor_->resize(editor_->width(), px(listHeight));
    bar_->move(bar_->x(), px(listHeight));
    bar_->resize(px(w - 120), bar_->height());
    if (h - listHeight - 700 < 0)
        return;
    bar_->resize(bar_->width(), px(h - listHeight - 700));
    const int barWidth = twips(bar_->width());
    countLabel_->move(px(barWidth - 2450), countLabel_->y());
    pageCount_->move(px(barWidth - 1150), pageCount_->y());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (files_->confirmDiscardChanges())
        event->accept();
    else
        event->ignore();
}

QString MainWindow::droppedScenario(const QMimeData* data) const
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return QString();
    const QUrl url = data->urls().first();
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(QStringLiteral(".ssf"), Qt::CaseInsensitive))
        return QString();
    return url.toLocalFile();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedScenario(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QString path = droppedScenario(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    openFile(path);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == editor_ || watched == pageList_) && event->type() == QEvent::FontChange) {
        keepRoomForControls();
        return false;
    }
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        applyLayoutRule();
        return false;
    }
    // A scenario file dropped on the editor or the list opens; the editor
    // would otherwise insert its path as text.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!droppedScenario(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!droppedScenario(drop->mimeData()).isEmpty()) {
            dropEvent(drop);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace velmora
