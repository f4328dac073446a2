#include "ui/aids/problems_panel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "core/scenario.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"

namespace velmora {

namespace {

constexpr int DefaultPause = 400;   // ms after the last change

QString severityWord(Severity severity)
{
    switch (severity) {
    case Severity::Error: return QStringLiteral(u"エラー");
    case Severity::Warning: return QStringLiteral(u"警告");
    case Severity::Note: return QStringLiteral(u"情報");
    }
    return {};
}

// Enter on the list goes to the row, as a double-click does.
class ProblemList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    std::function<void()> onEnter;
    std::function<void()> onEscape;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
            onEnter();
            return;
        }
        if (event->key() == Qt::Key_Escape && onEscape) {
            onEscape();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

} // namespace

ProblemsPanel::ProblemsPanel(Document& document, QWidget* parent)
    : QDockWidget(QStringLiteral(u"問題"), parent), document_(document)
{
    setObjectName(QStringLiteral("problemsPanel"));
    setAccessibleName(QStringLiteral(u"問題の一覧"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    summary_ = new QLabel(body);
    summary_->setAccessibleName(QStringLiteral(u"問題の数"));
    auto* list = new ProblemList(body);
    list->onEnter = [this] { goToItem(); };
    list->onEscape = [this] { emit leaveRequested(); };
    list_ = list;
    list_->setObjectName(QStringLiteral("problemList"));
    list_->setAccessibleName(QStringLiteral(u"問題"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({QStringLiteral(u"重大度"), QStringLiteral(u"ページ"), QStringLiteral(u"行"),
                            QStringLiteral(u"列"), QStringLiteral(u"内容")});
    list_->header()->setStretchLastSection(true);
    for (int column = 0; column < 4; ++column)
        list_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The message column is cut at the dock's width; the whole message of
    // the current row is shown below the list.
    message_ = new QLabel(body);
    message_->setObjectName(QStringLiteral("problemMessage"));
    message_->setAccessibleName(QStringLiteral(u"問題の内容"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    layout->addWidget(summary_);
    layout->addWidget(list_, 1);
    layout->addWidget(message_);
    setWidget(body);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        message_->setText(item ? item->toolTip(4) : QString());
    });

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(DefaultPause);
    connect(timer_, &QTimer::timeout, this, &ProblemsPanel::checkNow);
    connect(list_, &QTreeWidget::itemActivated, this, [this] { goToItem(); });
}

ProblemsPanel::~ProblemsPanel() = default;

void ProblemsPanel::addSection(QWidget* section)
{
    section->setParent(widget());
    widget()->layout()->addWidget(section);
}

void ProblemsPanel::setPause(int milliseconds) { timer_->setInterval(milliseconds); }

void ProblemsPanel::scheduleCheck() { timer_->start(); }

void ProblemsPanel::checkNow()
{
    timer_->stop();
    const auto& scenario = document_.scenario();
    // Pictures and sounds are looked for beside the scenario file, as the game does.
    const std::filesystem::path file(scenario.currentFilePath);
    checker_.setGameFolder(scenario.currentFilePath.empty() ? std::filesystem::path() : file.parent_path());
    // Nothing changed: keep the list (and send nothing, so the colouring that
    // listens is not redone).
    if (!checker_.sync(scenario.pageTexts, document_.pageList()) && checked_)
        return;
    checked_ = true;
    findings_ = checker_.findings();
    showFindings();
    emit findingsChanged();
}

std::vector<Diagnostic> ProblemsPanel::pageDiagnostics(int page) const
{
    std::vector<Diagnostic> out;
    for (const auto& f : findings_)
        if (f.diagnostic.page == page && f.diagnostic.line > 0)
            out.push_back(f.diagnostic);
    return out;
}

void ProblemsPanel::showFindings()
{
    int counts[3] = {0, 0, 0};
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(findings_.size()));
    for (const auto& f : findings_) {
        const auto& d = f.diagnostic;
        ++counts[static_cast<int>(d.severity)];
        auto* item = new QTreeWidgetItem(
            {severityWord(d.severity), QString::number(d.page), d.line > 0 ? QString::number(d.line) : QString(),
             d.column > 0 ? QString::number(d.column) : QString(), toQString(d.message)});
        item->setToolTip(4, toQString(d.message));
        items.push_back(item);
    }
    list_->clear();
    list_->addTopLevelItems(items);
    // Painted now, also while another window has the keys.
    list_->viewport()->update();
    summary_->setText(QStringLiteral(u"エラー %1件、警告 %2件、情報 %3件")
                          .arg(counts[0]).arg(counts[1]).arg(counts[2]));
}

void ProblemsPanel::goToItem()
{
    const auto* item = list_->currentItem();
    if (!item)
        return;
    goTo(list_->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)));
    // The author went there to mend it: the keys go back to the editor.
    emit leaveRequested();
}

void ProblemsPanel::focusList()
{
    activateWindow();
    raise();
    list_->setFocus(Qt::ShortcutFocusReason);
    if (!list_->currentItem() && list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
}

void ProblemsPanel::goTo(int index)
{
    if (index < 0 || index >= static_cast<int>(findings_.size()))
        return;
    const auto d = findings_[static_cast<std::size_t>(index)].diagnostic;
    const auto go = [this, d] {
        document_.showPageLine(d.page, d.line > 0 ? d.line : 1);
        if (d.line <= 0 || d.column <= 0)
            return;
        // showPageLine selected the line; narrow it to the finding's span.
        const auto lineStart = document_.selectionStart();
        const auto lineLength = document_.selectionLength();
        const auto begin = std::min<std::size_t>(static_cast<std::size_t>(d.column - 1), lineLength);
        const auto end = std::min<std::size_t>(static_cast<std::size_t>(std::max(d.endColumn - 1, d.column - 1)), lineLength);
        document_.setSelection(lineStart + begin, end - begin);
    };
    if (runner_)
        runner_(go);
    else
        go();
}

bool stopForScriptErrors(QWidget* owner, UiServices& services, ProblemsPanel& panel)
{
    panel.checkNow();
    int errors = 0;
    int first = -1;
    const auto& findings = panel.findings();
    for (std::size_t i = 0; i < findings.size(); ++i) {
        // A line too short to cut, a character the code page lacks and a
        // double quote are reported or offered for mending by the generation
        // itself; a page that does not exist reaches HSP unnoticed.
        const auto rule = findings[i].rule;
        if (rule != "page-target" && rule != "missing-page")
            continue;
        if (first < 0)
            first = static_cast<int>(i);
        ++errors;
    }
    if (errors == 0)
        return false;
    const auto& d = findings[static_cast<std::size_t>(first)].diagnostic;
    const QString text = QStringLiteral(u"このシナリオには、生成したスクリプトをHSPで動かすとエラーになる"
                                        u"移動先のエラーが%1件あります。\r\n"
                                        u"最初のエラー（%2ページ）: %3\r\n\r\n"
                                        u"このまま生成しますか？ キャンセルで最初のエラーへ移動します。")
                             .arg(errors)
                             .arg(d.page)
                             .arg(toQString(d.message));
    if (services.askOkCancel(owner, text, QStringLiteral(u"スクリプトの確認"), false))
        return false;
    panel.show();
    panel.goTo(first);
    return true;
}

} // namespace velmora
