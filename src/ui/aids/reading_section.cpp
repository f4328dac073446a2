/*
 * Counts the text shown on the way to each ending and puts the figures in a table and a bar chart.
 * A search builds the script on the window's thread, then explores the routes on a worker thread;
 * progress and the report come back as queued calls, so widgets and report_ are touched on the
 * window's thread alone. worker_ doubles as the running state: it is joinable from the start of a
 * search until done() joins it. The finished report is kept, so a changed reading speed fills the
 * table again from it without a new search.
 */
#include "ui/aids/reading_section.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "play/play_script.h"
#include "player/route_reading_text.h"

namespace velmora {

namespace {

// Joins the keys with spaces, so "a" and "b" give "a b". An ending reached without a key gives an
// empty sequence, which gets a placeholder so that the cell does not look unfilled.
QString keysText(const player::KeySequence& keys)
{
    QStringList words;
    for (const auto& k : keys)
        words << QString::fromStdString(k);
    return words.isEmpty() ? QStringLiteral(u"(キーなし)") : words.join(QLatin1Char(' '));
}

// The flags leave out Qt::ItemIsEditable, so a cell can be selected but not typed into. The table
// takes ownership of the item once setItem() gets it.
QTableWidgetItem* cell(const QString& text, bool number)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString endingLabel(const player::EndingReading& e)
{
    return e.line > 0 ? QStringLiteral(u"ページ %1 の %2 行目").arg(e.page).arg(e.line)
                      : QStringLiteral(u"ページ %1 の終わり").arg(e.page);
}

// Gives the opening clause of the status sentence in showFigures(), which asks for it only when
// the report is incomplete. None then means that no limit ended the search as a whole, so the
// blame falls on a long run that was cut off.
QString whyCutShort(player::RouteStop stop)
{
    switch (stop) {
    case player::RouteStop::Cancelled: return QStringLiteral(u"取り消したため");
    case player::RouteStop::States: return QStringLiteral(u"状態の上限に達したため");
    case player::RouteStop::Steps: return QStringLiteral(u"実行する文の上限に達したため");
    case player::RouteStop::Time: return QStringLiteral(u"時間の上限に達したため");
    case player::RouteStop::Memory: return QStringLiteral(u"メモリの上限に達したため");
    case player::RouteStop::None: break;
    }
    return QStringLiteral(u"キーを待たない長い実行を打ち切ったため");
}

} // namespace

ReadingChart::ReadingChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("readingChart"));
    setAccessibleName(QStringLiteral(u"終わり方ごとの読む量のグラフ"));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The drawing itself says nothing to a screen reader, so the same figures go into the accessible
// description. The height hint depends on the number of bars, hence updateGeometry() as well as
// update().
void ReadingChart::setBars(std::vector<Bar> bars)
{
    bars_ = std::move(bars);
    QStringList said;
    for (const Bar& b : bars_)
        said << QStringLiteral(u"%1: 最短 %2 字、最長 %3")
                    .arg(b.label)
                    .arg(b.shortest)
                    .arg(b.longest < 0 ? QStringLiteral(u"限りなし") : QStringLiteral(u"%1 字").arg(b.longest));
    setAccessibleDescription(said.join(QStringLiteral(u"。")));
    updateGeometry();
    update();
}

QSize ReadingChart::sizeHint() const
{
    const int row = fontMetrics().height() + 6;
    // Asks for room for at most 12 bars plus a margin of 4 pixels above and below. With a font
    // height of 14 a row is 20 pixels, so 3 bars ask for 68 and 30 bars for 248; the fixed
    // vertical policy keeps the chart at that height.
    return {320, static_cast<int>(std::min<std::size_t>(bars_.size(), 12)) * row + 8};
}

void ReadingChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int row = metrics.height() + 6;
    int labelWidth = 0;
    // Starts at 1 so that the divisions below are never by zero, even when each ending shows no
    // text. A longest of -1 (no bound) cannot win the maximum.
    long long most = 1;
    for (const Bar& b : bars_) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(b.label));
        most = std::max({most, b.shortest, b.longest});
    }
    const QString endless = QStringLiteral(u"限りなし");
    const int left = labelWidth + 8;
    // The bars share what is left after the labels and the mark for an endless way, which stands
    // to the right of a full bar. In a very narrow widget they still get 20 pixels.
    const int span = std::max(20, width() - left - metrics.horizontalAdvance(endless) - 8);
    const QColor longColour = palette().color(QPalette::Highlight).lighter(160);
    const QColor shortColour = palette().color(QPalette::Highlight);
    int y = 4;
    for (const Bar& b : bars_) {
        // Draws whole rows only, so the bars past the height asked for in sizeHint() are left out
        // of the picture; the accessible description still has them.
        if (y + row > height())
            break;
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(0, y, labelWidth, row), Qt::AlignRight | Qt::AlignVCenter, b.label);
        const int barHeight = row - 8;
        // Scaled to the largest bounded figure: with a span of 200 and most at 1000, a longest of
        // 500 is 100 pixels wide. A way without bound takes the whole span.
        const int longWidth = b.longest < 0 ? span : static_cast<int>(span * b.longest / most);
        painter.fillRect(QRect(left, y + 4, std::max(1, longWidth), barHeight), longColour);
        // Painted after the long bar and from the same left edge, so it lies on top; in the other
        // order the long bar would hide it. At least one pixel is drawn, so that an ending without
        // text still has a bar.
        painter.fillRect(QRect(left, y + 4, std::max(1, static_cast<int>(span * b.shortest / most)), barHeight),
                         shortColour);
        if (b.longest < 0)
            painter.drawText(QRect(left + span + 4, y, width() - left - span - 4, row), Qt::AlignLeft | Qt::AlignVCenter,
                             endless);
        y += row;
    }
}

ReadingSection::ReadingSection(std::vector<std::u16string> pageTexts, QWidget* parent)
    : QWidget(parent), pageTexts_(std::move(pageTexts))
{
    setObjectName(QStringLiteral("readingSection"));
    status_ = new QLabel(QStringLiteral(u"すべての道を調べて、終わり方ごとに表示される文章の量を数えます。"), this);
    status_->setObjectName(QStringLiteral("readingStatus"));
    status_->setWordWrap(true);
    status_->setAccessibleName(QStringLiteral(u"読む量の調べ具合"));
    count_ = new QPushButton(QStringLiteral(u"数える(&R)"), this);
    count_->setObjectName(QStringLiteral("readingCount"));
    count_->setAccessibleName(QStringLiteral(u"すべての道を調べて読む量を数える"));
    cancel_ = new QPushButton(QStringLiteral(u"取り消す(&C)"), this);
    cancel_->setObjectName(QStringLiteral("readingCancel"));
    cancel_->setAccessibleName(QStringLiteral(u"読む量を数えるのを取り消す"));
    cancel_->setEnabled(false);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("readingProgress"));
    progress_->setAccessibleName(QStringLiteral(u"読む量を数える進み具合"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    auto* speedLabel = new QLabel(QStringLiteral(u"1 分に読む字数(&M):"), this);
    speed_ = new QSpinBox(this);
    speed_->setObjectName(QStringLiteral("readingSpeed"));
    speed_->setAccessibleName(QStringLiteral(u"1 分に読む字数"));
    // The number box inside the spin box takes the focus: it reads the same.
    for (QLineEdit* box : speed_->findChildren<QLineEdit*>())
        box->setAccessibleName(speed_->accessibleName());
    // The range has to come before the value: a new spin box allows 0 to 99 and would cut a larger
    // speed down to 99.
    speed_->setRange(50, 5000);
    speed_->setSingleStep(50);
    speed_->setValue(player::kReadingSpeed);
    speedLabel->setBuddy(speed_);

    table_ = new QTableWidget(0, 6, this);
    table_->setObjectName(QStringLiteral("readingTable"));
    table_->setAccessibleName(QStringLiteral(u"終わり方ごとの読む量"));
    table_->setHorizontalHeaderLabels({QStringLiteral(u"終わり方"), QStringLiteral(u"最短（字）"),
                                       QStringLiteral(u"最短（分）"), QStringLiteral(u"最長（字）"),
                                       QStringLiteral(u"最長（分）"), QStringLiteral(u"最短の道のキー")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);
    chart_ = new ReadingChart(this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(count_);
    controls->addWidget(cancel_);
    controls->addWidget(progress_, 1);
    controls->addWidget(speedLabel);
    controls->addWidget(speed_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(controls);
    layout->addWidget(status_);
    layout->addWidget(table_, 1);
    layout->addWidget(chart_);

    connect(count_, &QPushButton::clicked, this, &ReadingSection::start);
    connect(cancel_, &QPushButton::clicked, this, &ReadingSection::cancel);
    // The minutes depend on the speed, so they are worked out again from report_. Before the first
    // search has ended there is nothing to show.
    connect(speed_, &QSpinBox::valueChanged, this, [this] {
        if (shown_)
            showFigures();
    });
}

// The worker uses this object's flag and page texts, so it must have ended before the members go;
// destroying a joinable std::thread would also end the program. Setting the flag first keeps the
// join from waiting for the whole search. Calls still queued for this object are dropped by
// QObject.
ReadingSection::~ReadingSection()
{
    cancelFlag_ = true;
    if (worker_.joinable())
        worker_.join();
}

void ReadingSection::start()
{
    // Assigning to a joinable std::thread ends the program, so a second start must stop here. The
    // disabled button is not enough, since start() is public.
    if (running())
        return;
    // When no script can be made, the method leaves before the buttons or the flag change, so the
    // section stays ready for another try and earlier figures stay in the table.
    PlayScript script = buildPlayScript(pageTexts_);
    if (!script.generation.ok) {
        status_->setText(QStringLiteral(u"スクリプトを作れないので、読む量を数えられません。"));
        return;
    }
    // Must be cleared before the thread starts: after a cancelled search it is still true and
    // would cancel the new one too.
    cancelFlag_ = false;
    // The limits set through budget() are copied, and the reading, cancel and progress settings go
    // on the copy, so budget_ keeps what the owner gave it.
    player::RouteBudget budget = budget_;
    budget.reading = true;
    budget.cancel = &cancelFlag_;
    // Called from within the search, so it only queues the display. The progress is captured by
    // value because the call runs later, when the search has moved on.
    budget.progress = [this](const player::RouteProgress& p) {
        QMetaObject::invokeMethod(this, [this, p] { showProgress(p); }, Qt::QueuedConnection);
    };
    count_->setEnabled(false);
    cancel_->setEnabled(true);
    progress_->setRange(0, 0);   // busy: how many states there are is not known
    status_->setText(QStringLiteral(u"数えています…"));
    // The script and the budget are captured by value, since start() returns long before the
    // worker is done. The page texts are reached through this object, so they must not change
    // while a search runs.
    worker_ = std::thread([this, script, budget] {
        player::RouteReport report = player::exploreRoutes(script.program, script.lines.get(), budget, &pageTexts_);
        // The report moves into the queued call and is stored on the window's thread, directly
        // before done(). No lock is needed, because the worker never touches report_ itself.
        QMetaObject::invokeMethod(
            this, [this, report = std::move(report)]() mutable {
                report_ = std::move(report);
                done();
            },
            Qt::QueuedConnection);
    });
}

// Only asks for the end and does not wait. The worker still delivers a report, so done() runs as
// after a full search and shows what was found as bounds.
void ReadingSection::cancel()
{
    cancelFlag_ = true;
    cancel_->setEnabled(false);
}

void ReadingSection::showProgress(const player::RouteProgress& p)
{
    // Progress queued before a cancel can arrive after it; it is dropped.
    if (!running() || cancelFlag_)
        return;
    status_->setText(QStringLiteral(u"数えています… 調べた状態 %1、キー %2 個まで（%3 秒）")
                         .arg(p.states)
                         .arg(p.depth)
                         .arg(static_cast<int>(p.seconds)));
}

void ReadingSection::done()
{
    // The worker has posted its result and has nothing more to do, so this join is short. From
    // here running() is false, so a receiver of finished() may start the next search at once.
    if (worker_.joinable())
        worker_.join();
    shown_ = true;
    count_->setEnabled(true);
    cancel_->setEnabled(false);
    // A range of 0 to 0 shows the bar as busy; a real range with its top value turns that into a
    // full bar.
    progress_->setRange(0, 1);
    progress_->setValue(1);
    showFigures();
    emit finished();
}

void ReadingSection::showFigures()
{
    const player::ReadingReport& r = report_.reading;
    const int speed = speed_->value();
    // In figures that are not exact, a way not explored could be shorter than the shortest found
    // or longer than the longest, so the first is marked as "at most" and the second as "at
    // least".
    const QString atMost = r.exact ? QString() : QStringLiteral(u" 以下");
    const QString atLeast = r.exact ? QString() : QStringLiteral(u" 以上");
    // Deletes the old items, so the method can fill the table again after each change of speed.
    table_->setRowCount(0);
    std::vector<ReadingChart::Bar> bars;
    for (const player::EndingReading& e : r.endings) {
        const int row = table_->rowCount();
        table_->insertRow(row);
        table_->setItem(row, 0, cell(endingLabel(e), false));
        table_->setItem(row, 1, cell(QString::number(e.shortest.characters) + atMost, true));
        table_->setItem(row, 2, cell(QString::fromStdString(player::minutesText(e.shortest.minutes(speed))) + atMost, true));
        // An empty longest means that there is no bound, because a loop that shows text can be
        // repeated before the ending. Both longest columns then say so, and the chart gets -1.
        if (e.longest) {
            table_->setItem(row, 3, cell(QString::number(e.longest->characters) + atLeast, true));
            table_->setItem(row, 4,
                            cell(QString::fromStdString(player::minutesText(e.longest->minutes(speed))) + atLeast, true));
            // The last column lists the keys of the shortest way, so those of the longest are
            // given as a tooltip.
            table_->item(row, 3)->setToolTip(keysText(e.longest->keys));
        } else {
            for (int column : {3, 4}) {
                table_->setItem(row, column, cell(QStringLiteral(u"限りなし"), true));
                table_->item(row, column)->setToolTip(
                    QStringLiteral(u"文章を表示するループを、終わる前に何度でも回れます"));
            }
        }
        table_->setItem(row, 5, cell(keysText(e.shortest.keys), false));
        bars.push_back({endingLabel(e), e.shortest.characters, e.longest ? e.longest->characters : -1});
    }
    chart_->setBars(std::move(bars));
    QString text = QStringLiteral(u"終わり方 %1、物語全体 %2 字").arg(r.endings.size()).arg(r.storyCharacters);
    const player::Playthroughs p = player::playthroughs(r);
    // A share of the whole story with one decimal: 250 of 1000 characters give "25.0". A story
    // without text gives "0" instead of a division by zero.
    auto share = [&](long long characters) {
        return r.storyCharacters > 0 ? QString::number(100.0 * static_cast<double>(characters) /
                                                           static_cast<double>(r.storyCharacters),
                                                       'f', 1)
                                     : QStringLiteral("0");
    };
    // In the pattern the percent sign before %2 is literal, so 25.0 with a bound reads "25.0%以下";
    // trimmed() takes off the space that the table cells want.
    if (p.shortest)
        text += QStringLiteral(u"、最短の通しプレイで %1%%2").arg(share(*p.shortest), atMost.trimmed());
    // A shortest playthrough without a longest one means that the longest has no bound. With
    // neither, the sentence gives just the number of endings and the size of the story.
    if (p.longest)
        text += QStringLiteral(u"、最長で %1%%2").arg(share(*p.longest), atLeast.trimmed());
    else if (p.shortest)
        text += QStringLiteral(u"、最長は限りなし");
    text += QStringLiteral(u"を表示します。");
    if (report_.complete)
        text += QStringLiteral(u"すべての道を調べました。");
    else
        text += QStringLiteral(u"%1、数は見つかった道の範囲の値です（最短は以下、最長は以上）。")
                    .arg(whyCutShort(report_.stoppedBy));
    status_->setText(text);
}

} // namespace velmora
