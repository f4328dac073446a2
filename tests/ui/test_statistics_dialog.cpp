// The statistics dialog: the counts of a small scenario, empty lines only
// where the author left them, and no cell cut off at 1x or 2x text size.
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include "ui/aids/reading_section.h"
#include "ui/aids/statistics_dialog.h"

using namespace velmora;

namespace {

// Finds a row by its label, so the tests do not depend on the order of the totals. An unknown
// label gives a null string, which fails the comparison with any expected count.
QString totalOf(const QTableWidget* table, const QString& label)
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->text() == label)
            return table->item(row, 1)->text();
    return QString();
}

// Measures the texts with the table's own font against the column widths. A header may fill its
// column exactly, but a cell's text must be narrower than the column. A failed check leaves only
// this helper, while the calling test goes on and is still marked as failed.
void checkNothingClipped(const QTableWidget* table)
{
    const QFontMetrics metrics(table->font());
    for (int column = 0; column < table->columnCount(); ++column) {
        const int width = table->columnWidth(column);
        const QString header = table->horizontalHeaderItem(column)->text();
        QVERIFY2(metrics.horizontalAdvance(header) <= width, qPrintable(header));
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString text = table->item(row, column)->text();
            QVERIFY2(metrics.horizontalAdvance(text) < width, qPrintable(text));
        }
    }
}

} // namespace

class StatisticsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void emptyLinesAreTheAuthorsOnly()
    {
        // Page 1 ends with a line break; page 2 has one empty line left in
        // the middle; page 3 is empty.
        const std::vector<std::u16string> pages = {u"", u"一行目\r\n***一時停止***\r\n", u"上\r\n\r\n下", u""};
        // The texts count from 1, so the first element is an unused place for page 0, while the
        // entry names start at page 1.
        StatisticsDialog dialog(pages, {u"1:", u"2:", u"3:"});
        QCOMPARE(totalOf(dialog.totals(), QStringLiteral(u"空行")), QStringLiteral("1"));
        // The three lines are 一行目, 上 and 下. The pause is a command and is not counted, and the
        // break at the end of page 1 starts no further line.
        QCOMPARE(totalOf(dialog.totals(), QStringLiteral(u"文章の行")), QStringLiteral("3"));
        // Row 0 of the table is page 1, and column 2 holds the empty lines of that page.
        QCOMPARE(dialog.pages()->item(0, 2)->text(), QStringLiteral("0"));
        QCOMPARE(dialog.pages()->item(1, 2)->text(), QStringLiteral("1"));
        QCOMPARE(dialog.pages()->item(2, 2)->text(), QStringLiteral("0"));
    }

    void hasACloseBoxButNoMinimiseOrMaximise()
    {
        StatisticsDialog dialog({u"", u"一"}, {u"1:"});
        const Qt::WindowFlags flags = dialog.windowFlags();
        // This hint turns off the default title bar buttons, so only those named along with it
        // appear. Without it the platform could add its own.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    }

    // Supplies the rows for the slot of the same name without _data, which Qt Test runs once for
    // each row.
    void noTextIsCutOffAtAnySize_data()
    {
        QTest::addColumn<qreal>("points");
        QTest::newRow("1x") << 9.0;
        QTest::newRow("2x") << 18.0;
    }

    void noTextIsCutOffAtAnySize()
    {
        QFETCH(qreal, points);
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        // The font has to be set before the dialog is built, so that the tables work out their
        // columns and rows with it.
        QApplication::setFont(font);
        const std::vector<std::u16string> pages = {u"", u"とても長い見出しのページ\r\n***選択肢X2***\r\n"
                                                         u"***選択肢：1->1***\r\n***選択肢：2->1***"};
        StatisticsDialog dialog(pages, {u"1:とても長い見出しのついたページ"});
        dialog.show();
        // Sizes are final only after the window has been laid out and shown, so measuring earlier
        // could read provisional widths.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        checkNothingClipped(dialog.totals());
        checkNothingClipped(dialog.pages());
        // Rows a line of text high, and the totals whole without scrolling.
        const int line = QFontMetrics(dialog.totals()->font()).height();
        for (const QTableWidget* table : {dialog.totals(), dialog.pages()})
            QVERIFY2(table->rowHeight(0) <= line + 8, qPrintable(QString::number(table->rowHeight(0))));
        QVERIFY(!dialog.totals()->verticalScrollBar()->isVisible());
        // rowAt gives -1 where there is no row, so the last row ends above the bottom edge of the
        // view and is not cut by it.
        QCOMPARE(dialog.totals()->rowAt(dialog.totals()->viewport()->height() - 1), -1);
    }

    void readingFiguresPerEndingAfterCounting()
    {
        // Key 1 reads 4 + 5 characters, key 2 reads 4 + 1; key 3 loops back
        // to the choice through page 4, showing its line again.
        const std::vector<std::u16string> pages = {
            u"", u"あい う\r\n***選択肢X3***\r\n***選択肢：1->2***\r\n***選択肢：2->3***\r\n***選択肢：3->4***",
            u"かきくけこ\r\n***終了***", u"さ\r\n***終了***", u"もう一度\r\n***ページ移動：1***"};
        StatisticsDialog dialog(pages, {u"1:", u"2:", u"3:", u"4:"});
        ReadingSection* reading = dialog.reading();
        // Building the dialog does not count anything; the table is filled only after the button
        // is pressed.
        QVERIFY(reading->table()->rowCount() == 0);
        // The spy is connected before the click so that the signal cannot be missed, however
        // quickly the count ends.
        QSignalSpy done(reading, &ReadingSection::finished);
        QTest::mouseClick(reading->countButton(), Qt::LeftButton);
        QVERIFY(done.wait(10000));
        QTableWidget* table = reading->table();
        QCOMPARE(table->rowCount(), 2);
        // Rows are gathered under their first cell, since the order of the endings is not part of
        // what is tested.
        QMap<QString, QStringList> rows;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                rows[table->item(row, 0)->text()] << table->item(row, column)->text();
        const QStringList two = rows.value(QStringLiteral(u"ページ 2 の 2 行目"));
        // 9 is あい う with its space, 4 characters, and the 5 of page 2. The two cells without limit
        // come from key 3: its loop through page 4 can be taken any number of times before an
        // ending, so there is no longest reading.
        QCOMPARE(two, (QStringList{QStringLiteral(u"ページ 2 の 2 行目"), QStringLiteral("9"), QStringLiteral("0.02"),
                                   QStringLiteral(u"限りなし"), QStringLiteral(u"限りなし"), QStringLiteral("1 SPACE")}));
        QCOMPARE(rows.value(QStringLiteral(u"ページ 3 の 2 行目")).mid(1, 2),
                 (QStringList{QStringLiteral("5"), QStringLiteral("0.01")}));
        QCOMPARE(reading->chart()->bars().size(), std::size_t{2});
        QVERIFY(reading->status()->text().contains(QStringLiteral(u"すべての道を調べました")));
        // The whole story counts every page once, whatever the route: 4 + 5 + 1 + 4 = 14.
        QVERIFY(reading->status()->text().contains(QStringLiteral(u"物語全体 14 字")));
        // Another reading speed gives other minutes at once.
        reading->speed()->setValue(100);
        // Picks the row of page 2's ending wherever it stands. At 100 characters a minute its 9
        // characters take 0.09 minutes; the other ending would give 0.05. No second count is
        // started.
        QCOMPARE(table->item(0, 0)->text() == QStringLiteral(u"ページ 2 の 2 行目") ? table->item(0, 2)->text()
                                                                                   : table->item(1, 2)->text(),
                 QStringLiteral("0.09"));
    }

    void cancellingTheCountShowsBounds()
    {
        // The counter grows for ever, so only 取り消す ends the search.
        const std::vector<std::u16string> pages = {
            u"", u"***計算：D.1=D.1+1***\r\n文\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->2***",
            u"終\r\n***終了***"};
        StatisticsDialog dialog(pages, {u"1:", u"2:"});
        ReadingSection* reading = dialog.reading();
        // Both limits are set far beyond the length of the test, so the search cannot stop by
        // itself before the cancel button is pressed.
        reading->budget().states = 100'000'000;
        reading->budget().seconds = 600;
        QSignalSpy done(reading, &ReadingSection::finished);
        QTest::mouseClick(reading->countButton(), Qt::LeftButton);
        QVERIFY(reading->running());
        QVERIFY(reading->cancelButton()->isEnabled());
        QVERIFY(!reading->countButton()->isEnabled());
        // Keeps the event loop going while the search works, which gives it time to reach the
        // ending on page 2 before it is cancelled.
        QTest::qWait(150);
        QTest::mouseClick(reading->cancelButton(), Qt::LeftButton);
        QVERIFY(done.wait(10000));
        QVERIFY(!reading->running());
        QVERIFY(reading->countButton()->isEnabled());
        QVERIFY(reading->status()->text().contains(QStringLiteral(u"取り消したため")));
        QCOMPARE(reading->table()->rowCount(), 1);
        // The route found reads 文 and 終, 2 characters. As the search was cut short, a shorter
        // route is not ruled out, so the figure is given as an upper bound, and the longest
        // reading as a lower one.
        QCOMPARE(reading->table()->item(0, 1)->text(), QStringLiteral(u"2 以下"));
        QVERIFY(reading->table()->item(0, 3)->text().endsWith(QStringLiteral(u" 以上")));
    }

    void closingWhileCountingStopsTheSearch()
    {
        const std::vector<std::u16string> pages = {
            u"", u"***計算：D.1=D.1+1***\r\n***選択肢X2***\r\n***選択肢：1->1***\r\n***選択肢：2->2***", u"***終了***"};
        // Held by pointer so that the test can destroy the dialog at a chosen moment, in the
        // middle of the count.
        auto dialog = std::make_unique<StatisticsDialog>(pages, std::vector<std::u16string>{u"1:", u"2:"});
        dialog->reading()->budget().states = 100'000'000;
        dialog->reading()->budget().seconds = 600;
        dialog->reading()->start();
        QVERIFY(dialog->reading()->running());
        QElapsedTimer clock;
        clock.start();
        // Destroying the dialog has to stop the running search. If it waited for the search to use
        // up its budget, this would take up to 600 seconds instead of less than the 5 allowed.
        dialog.reset();
        QVERIFY(clock.elapsed() < 5000);
    }
};

QTEST_MAIN(StatisticsDialogTest)
#include "test_statistics_dialog.moc"
