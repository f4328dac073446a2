/*
 * Finds and replaces text over all pages of the document from a dialog that can stay open beside
 * the main window. Each search reads the fields through query(), puts the hits into matches_ and
 * lists them in the same order, so a row number is also an index into matches_. Jumps and changes
 * reach the document through run(). A change makes the offsets in matches_ out of date, so the
 * replacing and undoing methods emit pagesChanged and search again before writing their own status
 * text, which showMatches() would otherwise overwrite.
 */
#include "ui/aids/search_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include <algorithm>
#include <QVBoxLayout>

#include "core/document/scenario.h"
#include "core/text/text.h"
#include "ui/app/dialog_frame.h"
#include "ui/app/qt_text.h"

namespace velmora {

namespace {

QPushButton* button(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    // The accessible name is the caption without its mnemonic: "置換(&R)" loses the "&" and is cut
    // at "(", which leaves "置換".
    b->setAccessibleName(QString(caption).remove(QLatin1Char('&')).section(QLatin1Char('('), 0, 0));
    // Push buttons in a QDialog are auto-default, and a focused one would then take Enter from the
    // default button, すべて検索.
    b->setAutoDefault(false);
    return b;
}

} // namespace

SearchDialog::SearchDialog(Document& document, QWidget* parent) : QDialog(parent), document_(document)
{
    setObjectName(QStringLiteral("searchDialog"));
    useDialogFrame(this);
    setWindowTitle(QStringLiteral(u"検索と置換"));
    setAccessibleName(QStringLiteral(u"検索と置換"));
    // The scenario can be edited while the dialog is open, so matches_ may be older than the text.
    setModal(false);

    find_ = new QLineEdit(this);
    find_->setAccessibleName(QStringLiteral(u"検索する文字列"));
    replace_ = new QLineEdit(this);
    replace_->setAccessibleName(QStringLiteral(u"置換後の文字列"));
    expression_ = new QCheckBox(QStringLiteral(u"正規表現(&E)"), this);
    expression_->setAccessibleName(QStringLiteral(u"正規表現"));
    case_ = new QCheckBox(QStringLiteral(u"大文字と小文字を区別する(&C)"), this);
    case_->setAccessibleName(QStringLiteral(u"大文字と小文字を区別する"));
    case_->setChecked(true);

    auto* form = new QFormLayout;
    auto* findLabel = new QLabel(QStringLiteral(u"検索する文字列(&F):"), this);
    findLabel->setBuddy(find_);
    auto* replaceLabel = new QLabel(QStringLiteral(u"置換後の文字列(&P):"), this);
    replaceLabel->setBuddy(replace_);
    form->addRow(findLabel, find_);
    form->addRow(replaceLabel, replace_);
    auto* options = new QHBoxLayout;
    options->addWidget(expression_);
    options->addWidget(case_);
    options->addStretch();
    form->addRow(options);

    auto* findButton = button(QStringLiteral(u"すべて検索(&S)"), this);
    findButton->setDefault(true);
    auto* replaceButton = button(QStringLiteral(u"置換(&R)"), this);
    auto* replaceAllButton = button(QStringLiteral(u"すべて置換(&A)"), this);
    undoButton_ = button(QStringLiteral(u"すべて置換を元に戻す(&U)"), this);
    undoButton_->setEnabled(false);   // until the window's ActionStates say otherwise
    auto* closeButton = button(QStringLiteral(u"閉じる"), this);
    // The same as F3 and Shift+F3, with the keys in the caption.
    auto* nextButton = button(QStringLiteral(u"次を検索(&N)  F3"), this);
    nextButton->setObjectName(QStringLiteral("searchNext"));
    nextButton->setAccessibleName(QStringLiteral(u"次を検索"));
    nextButton->setAccessibleDescription(QStringLiteral(u"カーソルの後ろで次に見つかる所を選びます（F3 キー）"));
    auto* previousButton = button(QStringLiteral(u"前を検索(&B)  Shift+F3"), this);
    previousButton->setObjectName(QStringLiteral("searchPrevious"));
    previousButton->setAccessibleName(QStringLiteral(u"前を検索"));
    previousButton->setAccessibleDescription(QStringLiteral(u"カーソルの前で見つかる所を選びます（Shift+F3 キー）"));
    auto* buttons = new QHBoxLayout;
    for (auto* b : {findButton, nextButton, previousButton, replaceButton, replaceAllButton, undoButton_})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    results_ = new QTreeWidget(this);
    results_->setObjectName(QStringLiteral("searchResults"));
    results_->setAccessibleName(QStringLiteral(u"検索結果"));
    results_->setRootIsDecorated(false);
    results_->setUniformRowHeights(true);
    results_->setHeaderLabels({QStringLiteral(u"ページ"), QStringLiteral(u"行"), QStringLiteral(u"列"),
                               QStringLiteral(u"内容")});
    results_->header()->setStretchLastSection(true);
    for (int column = 0; column < 3; ++column)
        results_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    status_ = new QLabel(this);
    status_->setAccessibleName(QStringLiteral(u"検索の結果"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(results_);
    layout->addWidget(status_);
    resize(640, 420);

    connect(findButton, &QPushButton::clicked, this, &SearchDialog::findAll);
    connect(find_, &QLineEdit::returnPressed, this, &SearchDialog::findAll);
    connect(replaceButton, &QPushButton::clicked, this, [this] { replaceCurrent(); });
    connect(replaceAllButton, &QPushButton::clicked, this, [this] { replaceEverywhere(); });
    connect(undoButton_, &QPushButton::clicked, this, [this] { undoReplaceAll(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // Lambdas give the direction; connected directly, clicked's own bool would arrive as
    // backwards.
    connect(nextButton, &QPushButton::clicked, this, [this] { findNext(false); });
    connect(previousButton, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(results_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { goTo(results_->indexOfTopLevelItem(item)); });
}

void SearchDialog::placeBesideOwner()
{
    // Placing happens once, so a position the user chooses later is kept.
    if (placed_ || !parentWidget())
        return;
    placed_ = true;
    // Beside the main window where the screen has room (narrowed to it if
    // need be), else below it (made lower to fit), so it covers none of the
    // window at its designed size.
    const QRect owner = parentWidget()->window()->frameGeometry();
    const QScreen* screen = parentWidget()->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize frame = frameGeometry().size() - size();   // the window manager's frame
    const QSize want = frameGeometry().size();
    constexpr int Narrowest = 420;
    constexpr int Lowest = 260;
    // QRect::right() is the last pixel inside, so the difference is the number of free pixels: a
    // room up to 1919 and an owner up to 1399 leave 520.
    const int right = room.right() - owner.right();
    const int left = owner.left() - room.left();
    const int below = room.bottom() - owner.bottom();
    // A dialog wanting 640 with 520 free beside the owner passes, as 520 is at least 420, and
    // becomes 520 wide. When neither side has enough, the space below is tried; with less than 260
    // there too, size and position are left alone.
    if (std::max(right, left) >= std::min(want.width(), Narrowest)) {
        const int width = std::min(want.width(), std::max(right, left));
        const int height = std::min(want.height(), room.height());
        resize(width - frame.width(), height - frame.height());
        // On a tie the right side wins. An owner reaching above the usable screen area does not
        // pull the dialog up with it.
        move(right >= left ? owner.right() + 1 : owner.left() - width, std::max(room.top(), owner.top()));
    } else if (below >= Lowest) {
        const int height = std::min(want.height(), below);
        resize(std::min(want.width(), room.width()) - frame.width(), height - frame.height());
        // std::clamp needs an upper bound not below the lower one; the inner max keeps that when
        // the dialog is wider than the room.
        move(std::clamp(owner.left(), room.left(), std::max(room.left(), room.right() + 1 - want.width())),
             owner.bottom() + 1);
    }
}

void SearchDialog::showFind()
{
    placeBesideOwner();
    show();
    raise();
    activateWindow();
    find_->setFocus();
    find_->selectAll();
}

void SearchDialog::showReplace()
{
    placeBesideOwner();
    show();
    raise();
    activateWindow();
    // Nothing to replace yet: what to find comes first.
    QLineEdit* box = find_->text().isEmpty() ? find_ : replace_;
    box->setFocus();
    box->selectAll();
}

bool SearchDialog::findNext(bool backwards)
{
    if (find_->text().isEmpty()) {
        showFind();
        return false;
    }
    std::u16string error;
    // Searched anew at each step, so edits made since the last one are taken in.
    matches_ = searchPages(document_.scenario().pageTexts, query(), &error);
    showMatches();
    if (!error.empty()) {
        status_->setText(toQString(error));
        return false;
    }
    if (matches_.empty())
        return false;
    // From the caret (or the selection's end, so the match shown is passed).
    const int page = document_.scenario().currentPage;
    // Going forward, a selection from 10 to 13 passes the match at 10 and accepts one at 13. A
    // bare caret at 10 accepts a match right at 10, provided it has a length.
    const auto start = document_.selectionStart();
    const auto end = start + document_.selectionLength();
    int found = -1;
    const int count = static_cast<int>(matches_.size());
    for (int i = 0; i < count; ++i) {
        // Going backwards walks matches_ from its end, so in both directions the first hit is the
        // nearest. This relies on matches_ being in page and offset order.
        const auto& m = matches_[static_cast<std::size_t>(backwards ? count - 1 - i : i)];
        // An empty match at the caret is passed, or F3 would stay on it.
        const bool after = m.page > page || (m.page == page && m.offset >= end && m.offset > start) ||
                           (m.page == page && m.offset == start && start == end && m.length > 0);
        // The match must end at or before the start: with the caret at 10 and a length of 3,
        // offset 7 is taken and offset 8 is not. The second offset test passes over an empty match
        // at the caret.
        const bool before = m.page < page || (m.page == page && m.offset + static_cast<std::size_t>(m.length) <= start &&
                                              m.offset < start);
        if (backwards ? before : after) {
            found = backwards ? count - 1 - i : i;
            break;
        }
    }
    // Nothing lies in that direction, so the match at the other end is taken; a sole match that is
    // already selected is found again.
    const bool wrapped = found < 0;
    if (wrapped)
        found = backwards ? count - 1 : 0;
    results_->setCurrentItem(results_->topLevelItem(found));
    // Setting the current item does not activate it, so the jump is made here.
    goTo(found);
    status_->setText(QStringLiteral(u"%1件中%2件目").arg(count).arg(found + 1) +
                     (wrapped ? (backwards ? QStringLiteral(u"（末尾から探しました）")
                                           : QStringLiteral(u"（先頭から探しました）"))
                              : QString()));
    return true;
}

SearchQuery SearchDialog::query() const
{
    SearchQuery q;
    q.pattern = toU16(find_->text());
    q.regularExpression = expression_->isChecked();
    q.caseSensitive = case_->isChecked();
    return q;
}

void SearchDialog::findAll()
{
    std::u16string error;
    matches_ = searchPages(document_.scenario().pageTexts, query(), &error);
    showMatches();
    if (!error.empty())
        status_->setText(toQString(error));
}

void SearchDialog::showMatches()
{
    QList<QTreeWidgetItem*> items;
    for (const auto& m : matches_) {
        auto* item = new QTreeWidgetItem({QString::number(m.page), QString::number(m.line), QString::number(m.column),
                                          toQString(m.context)});
        items.push_back(item);
    }
    results_->clear();
    results_->addTopLevelItems(items);
    status_->setText(matches_.empty() ? QStringLiteral(u"見つかりませんでした。")
                                      : QStringLiteral(u"%1件見つかりました。").arg(matches_.size()));
}

void SearchDialog::run(const std::function<void()>& change)
{
    if (runner_)
        runner_(change);
    else
        change();
}

void SearchDialog::goTo(int index)
{
    if (index < 0 || index >= static_cast<int>(matches_.size()))
        return;
    const auto m = matches_[static_cast<std::size_t>(index)];
    run([this, m] {
        // The page is shown first, since the offset counts from the start of that page.
        document_.showPageLine(m.page, m.line);
        document_.setSelection(m.offset, static_cast<std::size_t>(m.length));
    });
}

bool SearchDialog::replaceCurrent()
{
    if (matches_.empty())
        findAll();
    if (matches_.empty())
        return false;
    // No current row gives -1, which becomes the first match.
    const int row = std::max(0, results_->indexOfTopLevelItem(results_->currentItem()));
    // A copy, because findAll() below replaces matches_ while m is still needed.
    const auto m = matches_[static_cast<std::size_t>(row)];
    const auto& old = document_.scenario().pageTexts[static_cast<std::size_t>(m.page)];
    const auto changed = replaceMatch(old, m, query(), toU16(replace_->text()));
    if (!changed) {
        // The page changed since the search: show what is there now.
        findAll();
        return false;
    }
    const auto length = static_cast<std::size_t>(m.length);
    // The inserted text is cut out of the new page; its length is the new size plus the match
    // length less the old size. With 20 characters before, 22 after and a match of 3, it is 5
    // long.
    const auto replacement = changed->substr(m.offset, changed->size() + length - old.size());
    // old refers into the document, so everything taken from it is worked out before this change.
    run([this, m, length, replacement] {
        document_.showPageLine(m.page, m.line);
        document_.setSelection(m.offset, length);
        document_.replaceSelection(replacement);
    });
    emit pagesChanged();
    findAll();
    // Choose the next match after the replaced one, so 置換 can be pressed again.
    for (std::size_t i = 0; i < matches_.size(); ++i) {
        const auto& next = matches_[i];
        // Matches inside the inserted text are passed: after "a" at offset 4 becomes "aa", the
        // next one must start at 6 or later. Otherwise repeated presses would replace their own
        // output.
        if (next.page > m.page || (next.page == m.page && next.offset >= m.offset + replacement.size())) {
            results_->setCurrentItem(results_->topLevelItem(static_cast<int>(i)));
            break;
        }
    }
    // Say what was done; the count of what is left follows.
    const QString left = matches_.empty() ? QStringLiteral(u"ほかには見つかりません。")
                                          : QStringLiteral(u"残りは%1件です。").arg(matches_.size());
    // column counts from 1 and mid() from 0. The two texts go into one arg() call, so a "%4"
    // inside the found text is not filled in.
    status_->setText(QStringLiteral(u"%1ページ %2行目の「%3」を「%4」に置換しました。")
                         .arg(m.page)
                         .arg(m.line)
                         .arg(toQString(m.context).mid(static_cast<int>(m.column) - 1, m.length), replace_->text()) +
                     left);
    return true;
}

int SearchDialog::replaceEverywhere()
{
    std::u16string error;
    const auto& pages = document_.scenario().pageTexts;
    auto result = replaceAll(pages, query(), toU16(replace_->text()), &error);
    if (!error.empty()) {
        status_->setText(toQString(error));
        return 0;
    }
    // Leaves before run(), so a replacement that found nothing does not touch the document.
    if (result.replacements == 0) {
        status_->setText(QStringLiteral(u"見つかりませんでした。"));
        return 0;
    }
    // Just the changed pages are handed over. Their texts can be moved out because only
    // changedPages and the count are read afterwards.
    std::vector<std::pair<int, std::u16string>> after;
    for (int page : result.changedPages)
        after.emplace_back(page, std::move(result.pageTexts[static_cast<std::size_t>(page)]));
    // The kind is what canUndoReplaceAll() looks for. after is held by reference, so the runner
    // has to call this before it returns.
    run([this, &after] { document_.replacePageTexts(after, StepKind::ReplaceAll); });
    emit pagesChanged();
    findAll();
    status_->setText(QStringLiteral(u"%1ページで%2件置換しました。")
                         .arg(result.changedPages.size())
                         .arg(result.replacements));
    return result.replacements;
}

bool SearchDialog::canUndoReplaceAll() const
{
    // Only the next step to undo counts, so a later step of another kind hides the replacement
    // until it is undone itself. With nothing to undo the pointer is null.
    const EditStep* step = document_.history().nextUndo();
    return step && step->kind == StepKind::ReplaceAll;
}

bool SearchDialog::undoReplaceAll()
{
    // Checked here as well as by the button's state, so a call at another moment does not undo an
    // unrelated edit.
    if (!canUndoReplaceAll())
        return false;
    run([this] { document_.undo(); });
    emit pagesChanged();
    findAll();
    status_->setText(QStringLiteral(u"すべて置換を元に戻しました。"));
    return true;
}

} // namespace velmora
