// The statistics dialog: the counts of a small scenario, empty lines only
// where the author left them, and no cell cut off at 1x or 2x text size.
#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

#include "ui/aids/statistics_dialog.h"

using namespace velmora;

namespace {

// Searches column 0 for an exact match and returns column 1 of the first row found. An unknown
// label gives a null string, which no expected count equals, so a renamed label fails the
// comparison instead of passing unseen.
QString totalOf(const QTableWidget* table, const QString& label)
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->text() == label)
            return table->item(row, 1)->text();
    return QString();
}

void checkNothingClipped(const QTableWidget* table)
{
    const QFontMetrics metrics(table->font());
    for (int column = 0; column < table->columnCount(); ++column) {
        const int width = table->columnWidth(column);
        const QString header = table->horizontalHeaderItem(column)->text();
        // A header may fill its column exactly, but the cell check below is strict: in a column of
        // 60 pixels a header of 60 passes and a cell text of 60 fails.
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
        // The texts start with an unused entry at index 0, so pages[1] belongs to "1:", and four
        // texts go with three entries. Table rows count from 0: row 1 is page 2.
        StatisticsDialog dialog(pages, {u"1:", u"2:", u"3:"});
        QCOMPARE(totalOf(dialog.totals(), QStringLiteral(u"空行")), QStringLiteral("1"));
        // The three are 一行目 on page 1, then 上 and 下 on page 2. The command line between stars is
        // not counted as text.
        QCOMPARE(totalOf(dialog.totals(), QStringLiteral(u"文章の行")), QStringLiteral("3"));
        QCOMPARE(dialog.pages()->item(0, 2)->text(), QStringLiteral("0"));
        QCOMPARE(dialog.pages()->item(1, 2)->text(), QStringLiteral("1"));
        QCOMPARE(dialog.pages()->item(2, 2)->text(), QStringLiteral("0"));
    }

    void hasACloseBoxButNoMinimiseOrMaximise()
    {
        StatisticsDialog dialog({u"", u"一"}, {u"1:"});
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    }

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
        // Set before the dialog is built, so that its column widths are worked out with this font.
        QApplication::setFont(font);
        const std::vector<std::u16string> pages = {u"", u"とても長い見出しのページ\r\n***選択肢X2***\r\n"
                                                         u"***選択肢：1->1***\r\n***選択肢：2->1***"};
        StatisticsDialog dialog(pages, {u"1:とても長い見出しのついたページ"});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        checkNothingClipped(dialog.totals());
        checkNothingClipped(dialog.pages());
    }
};

QTEST_MAIN(StatisticsDialogTest)
#include "test_statistics_dialog.moc"
