/*
 * Lists a translation's findings in a tree below a summary of counts, and asks for a jump when a
 * row is activated. showFindings refills both from scratch and keeps the diagnostic of row n at
 * shown_[n], so the activation handler finds page and line without reading cell texts. The view
 * starts hidden and appears once showFindings gets a file name.
 */
#include "ui/aids/translation_findings_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/app/qt_text.h"

namespace velmora {

namespace {

QString severityWord(Severity severity)
{
    switch (severity) {
    case Severity::Error: return QStringLiteral(u"エラー");
    case Severity::Warning: return QStringLiteral(u"警告");
    case Severity::Note: return QStringLiteral(u"情報");
    }
    return {};
}

} // namespace

TranslationFindingsView::TranslationFindingsView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("translationFindings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("translationSummary"));
    summary_->setAccessibleName(QStringLiteral(u"翻訳の調べの結果"));
    summary_->setWordWrap(true);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("translationList"));
    list_->setAccessibleName(QStringLiteral(u"翻訳で見つかったこと"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({QStringLiteral(u"重大度"), QStringLiteral(u"ページ"), QStringLiteral(u"行"),
                            QStringLiteral(u"内容")});
    // The first three columns stay as narrow as their contents; the message column takes the
    // remaining width, since a tree's header stretches its last section.
    for (int column = 0; column < 3; ++column)
        list_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    layout->addWidget(summary_);
    layout->addWidget(list_);
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int row = item ? list_->indexOfTopLevelItem(item) : -1;
        if (row >= 0 && static_cast<std::size_t>(row) < shown_.size() && shown_[static_cast<std::size_t>(row)].page > 0)
            emit goToRequested(shown_[static_cast<std::size_t>(row)].page, shown_[static_cast<std::size_t>(row)].line);
    });
    hide();
}

void TranslationFindingsView::showFindings(const translation::TranslationFindings& findings, const QString& fileName)
{
    if (fileName.isEmpty()) {
        shown_.clear();
        list_->clear();
        hide();
        return;
    }
    const auto& c = findings.counts;
    summary_->setText(QStringLiteral(u"翻訳 %1：翻訳済み %2 行、要確認 %3 行、未翻訳 %4 行、見つかったこと %5 件")
                          .arg(fileName)
                          .arg(c.translated)
                          .arg(c.fuzzy)
                          .arg(c.untranslated)
                          .arg(findings.findings.size()));
    // Taken before clear(), which drops the current item; -1 when there was none. The selection
    // returns by row number, not by finding: row 4 of five is not selected again if only four
    // findings remain.
    const int current = list_->indexOfTopLevelItem(list_->currentItem());
    list_->clear();
    shown_.clear();
    QList<QTreeWidgetItem*> items;
    for (const auto& f : findings.findings) {
        const auto& d = f.diagnostic;
        auto* item = new QTreeWidgetItem({severityWord(d.severity), d.page > 0 ? QString::number(d.page) : QString(),
                                          d.line > 0 ? QString::number(d.line) : QString(), toQString(d.message)});
        item->setToolTip(3, toQString(d.message));
        items.push_back(item);
        shown_.push_back(d);
    }
    list_->addTopLevelItems(items);
    if (current >= 0 && current < list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(current));
    show();
}

} // namespace velmora
