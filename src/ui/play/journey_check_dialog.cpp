/*
 * Shows the differing journeys as a tree and lets the author act on the one selected. A top-level
 * row's index is also its index in differences_ and updated_ and the number given to update and
 * undoUpdate, so the rows must keep the order they were built in. The dialog writes no record
 * itself: it calls the function its owner has set and, when that returns true, changes the flag in
 * updated_ and has showState() enable the buttons that apply.
 */
#include "ui/play/journey_check_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/app/dialog_frame.h"

namespace velmora {

// updated_ takes its size from the member differences_, which is initialised first because the
// class declares it first. Swapping the two declarations would read a vector not yet constructed.
JourneyCheckDialog::JourneyCheckDialog(const QString& summary, std::vector<JourneyDifference> differences,
                                       QWidget* parent)
    : QDialog(parent), differences_(std::move(differences)), updated_(differences_.size(), false)
{
    useDialogFrame(this);
    setObjectName(QStringLiteral("journeyCheck"));
    setWindowTitle(QStringLiteral(u"記録した道を確かめる"));
    resize(720, 480);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(summary, this);
    heading->setObjectName(QStringLiteral("journeySummary"));
    heading->setWordWrap(true);
    layout->addWidget(heading);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("journeyDifferences"));
    list_->setAccessibleName(QStringLiteral(u"記録と違う道"));
    list_->setAccessibleDescription(QStringLiteral(u"道ごとに、記録の行といまの表示の行を並べます。"));
    list_->setHeaderLabels({QStringLiteral(u"道と違い")});
    list_->header()->setStretchLastSection(true);
    for (const JourneyDifference& d : differences_) {
        // Both values go in through one arg call, so a journey whose name contains "%2" is shown
        // as it is and not taken for a place marker.
        auto* top = new QTreeWidgetItem(list_, {QStringLiteral(u"道「%1」: %2")
                                                    .arg(d.name, d.reason.isEmpty() ? QStringLiteral(u"表示が記録と違います")
                                                                                    : d.reason)});
        for (const QString& line : d.recorded)
            new QTreeWidgetItem(top, {QStringLiteral(u"記録: ") + line});
        for (const QString& line : d.now)
            new QTreeWidgetItem(top, {QStringLiteral(u"いま: ") + line});
        top->setExpanded(true);
    }
    layout->addWidget(list_, 1);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("journeyNote"));
    note_->setAccessibleName(QStringLiteral(u"道の記録についてのお知らせ"));
    layout->addWidget(note_);

    auto* buttons = new QDialogButtonBox(this);
    update_ = buttons->addButton(QStringLiteral(u"記録を更新(&U)"), QDialogButtonBox::ActionRole);
    update_->setAccessibleName(QStringLiteral(u"記録を更新"));
    update_->setAccessibleDescription(QStringLiteral(u"選んだ道のいまの表示を、新しい記録にします"));
    undo_ = buttons->addButton(QStringLiteral(u"元に戻す(&Z)"), QDialogButtonBox::ActionRole);
    undo_->setAccessibleName(QStringLiteral(u"記録の更新を元に戻す"));
    goTo_ = buttons->addButton(QStringLiteral(u"このページへ(&G)"), QDialogButtonBox::ActionRole);
    goTo_->setAccessibleName(QStringLiteral(u"このページへ"));
    goTo_->setAccessibleDescription(QStringLiteral(u"違いが始まるページをエディタに表示します"));
    auto* close = buttons->addButton(QStringLiteral(u"閉じる"), QDialogButtonBox::RejectRole);
    close->setAccessibleName(QStringLiteral(u"閉じる"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the list could
    // then press one of these, even the one that rewrites a record.
    for (QPushButton* b : {update_, undo_, goTo_})
        b->setAutoDefault(false);
    layout->addWidget(buttons);
    // Only the close button leads here. Buttons with ActionRole emit neither accepted nor
    // rejected, so the dialog stays open and several journeys can be handled in turn.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(update_, &QPushButton::clicked, this, [this] {
        const int k = currentJourney();
        // The flag and the note change only after update has returned true; after a failure the
        // row stays as it was and can be tried again.
        if (k < 0 || !update || !update(k))
            return;
        updated_[static_cast<std::size_t>(k)] = true;
        note_->setText(QStringLiteral(u"道「%1」の記録を、いまの表示に更新しました。").arg(differences_[static_cast<std::size_t>(k)].name));
        showState();
    });
    connect(undo_, &QPushButton::clicked, this, [this] {
        const int k = currentJourney();
        if (k < 0 || !undoUpdate || !undoUpdate(k))
            return;
        updated_[static_cast<std::size_t>(k)] = false;
        note_->setText(QStringLiteral(u"道「%1」の記録を元に戻しました。").arg(differences_[static_cast<std::size_t>(k)].name));
        showState();
    });
    connect(goTo_, &QPushButton::clicked, this, [this] {
        const int k = currentJourney();
        if (k >= 0 && goTo && differences_[static_cast<std::size_t>(k)].page > 0)
            goTo(differences_[static_cast<std::size_t>(k)].page);
    });
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { showState(); });
    if (list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
    // Needed for an empty list, where no item becomes current and the signal above never comes: it
    // disables all three buttons.
    showState();
    list_->setFocus();
}

// Climbs from a line to its journey, so the buttons also work with a recorded or current line
// selected: any line under the second journey gives 1. Returns -1 when nothing is current.
int JourneyCheckDialog::currentJourney() const
{
    const QTreeWidgetItem* item = list_->currentItem();
    while (item && item->parent())
        item = item->parent();
    return item ? list_->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

void JourneyCheckDialog::showState()
{
    const int k = currentJourney();
    const bool any = k >= 0;
    const JourneyDifference* d = any ? &differences_[static_cast<std::size_t>(k)] : nullptr;
    // A journey with a reason could not be played, so there is no play to take as its record. For
    // the others, updated_ decides which one of update and undo is enabled. The test of any comes
    // first in each condition because d is null without a selection.
    update_->setEnabled(any && d->reason.isEmpty() && !updated_[static_cast<std::size_t>(k)]);
    undo_->setEnabled(any && updated_[static_cast<std::size_t>(k)]);
    goTo_->setEnabled(any && d->page > 0);
}

} // namespace velmora
