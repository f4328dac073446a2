// The colouring of command lines: head, separators and arguments get their
// formats, other lines none, and findings get a wavy underline and a tip.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "ui/editor/command_highlighter.h"
#include "ui/editor/editor_widget.h"

using namespace velmora;

namespace {

// The format the highlighter gave to the character at position of block.
QTextCharFormat formatAt(const QPlainTextEdit& editor, int block, int position)
{
    // The highlighter puts its formats in the block's layout and leaves the document's own
    // character formats alone, so they have to be read from there.
    const auto b = editor.document()->findBlockByNumber(block);
    for (const auto& range : b.layout()->formats())
        if (position >= range.start && position < range.start + range.length)
            return range.format;
    // A character outside the formatted ranges gets an empty format, which has no underline and no
    // weight of its own.
    return {};
}

QColor colourAt(const QPlainTextEdit& editor, int block, int position)
{
    return formatAt(editor, block, position).foreground().color();
}

} // namespace

// The tests attach a highlighter to an empty editor, set the text, and read the formats back by
// block and position, both counted from 0. The text comes after the highlighter because the
// formats are read at once, with no event loop in between.
class TestHighlighter : public QObject {
    Q_OBJECT
private slots:
    void headSeparatorsAndArgumentsOfACommandLine();
    void textLinesAndLinesWithNoHead();
    void findingsAreUnderlinedWithTheirMessage();
    void darkPaletteGetsLighterColours();
    void highContrastAndLargeFontsStayReadable_data();
    void highContrastAndLargeFontsStayReadable();
};

void TestHighlighter::headSeparatorsAndArgumentsOfACommandLine()
{
    QPlainTextEdit editor;
    CommandHighlighter highlighter(&editor);
    editor.setPlainText(QStringLiteral(u"***背景画像：bg.bmp；640X480***\n***選択肢：1->5***"));
    const auto& f = highlighter.formats();
    const QColor head = f.head.foreground().color();
    const QColor separator = f.separator.foreground().color();
    const QColor argument = f.argument.foreground().color();
    // If two of these colours were equal, the comparisons below could not tell the parts apart.
    QVERIFY(head != separator && head != argument && separator != argument);
    // "***背景画像" is the head, "：" and "；" separate, "X" parts the size.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(colourAt(editor, 0, i), head);
    // The head fills 0 to 6, bg.bmp 8 to 13, 640 15 to 17 and 480 19 to 21. The closing asterisks
    // therefore start at 22, and they take the separator's colour, not the head's.
    QCOMPARE(colourAt(editor, 0, 7), separator);    // ：
    QCOMPARE(colourAt(editor, 0, 8), argument);     // b
    QCOMPARE(colourAt(editor, 0, 14), separator);   // ；
    QCOMPARE(colourAt(editor, 0, 18), separator);   // X
    QCOMPARE(colourAt(editor, 0, 19), argument);    // 4
    QCOMPARE(colourAt(editor, 0, 22), separator);   // closing *
    QVERIFY(formatAt(editor, 0, 0).fontWeight() == QFont::Bold);
    // The branch: key as argument, "->" as separator.
    QCOMPARE(colourAt(editor, 1, 7), argument);
    // Three asterisks, 選択肢 and the colon fill 0 to 6, the key 1 is at 7, the two characters of the
    // arrow are at 8 and 9, and the target 5 is at 10.
    QCOMPARE(colourAt(editor, 1, 8), separator);
    QCOMPARE(colourAt(editor, 1, 9), separator);
    QCOMPARE(colourAt(editor, 1, 10), argument);
}

void TestHighlighter::textLinesAndLinesWithNoHead()
{
    QPlainTextEdit editor;
    CommandHighlighter highlighter(&editor);
    editor.setPlainText(QStringLiteral(u"普通の文\n ***一時停止***\n***メモ***"));
    QVERIFY(editor.document()->findBlockByNumber(0).layout()->formats().isEmpty());
    // The space before the asterisks is enough to make the line plain text.
    QVERIFY(editor.document()->findBlockByNumber(1).layout()->formats().isEmpty());
    // The line has the asterisks of a command but no known head, so it gets a format of its own
    // instead of none.
    QCOMPARE(colourAt(editor, 2, 0), highlighter.formats().unknown.foreground().color());
    QVERIFY(formatAt(editor, 2, 4).fontItalic());
}

void TestHighlighter::findingsAreUnderlinedWithTheirMessage()
{
    QPlainTextEdit editor;
    CommandHighlighter highlighter(&editor);
    editor.setPlainText(QStringLiteral(u"文\n***ページ移動：?***\n***メモ***"));
    Diagnostic error{Severity::Error, 1, 2, 10, 11, u"番号を書いてください"};
    Diagnostic note{Severity::Note, 1, 3, 1, 9, u"情報"};
    highlighter.setDiagnostics({error, note});
    const auto marked = formatAt(editor, 1, 9);
    QCOMPARE(marked.underlineStyle(), QTextCharFormat::WaveUnderline);
    QCOMPARE(marked.underlineColor(), highlighter.formats().errorUnderline);
    // The underline is added on top of the argument's format and must not replace its colour.
    QCOMPARE(marked.foreground().color(), highlighter.formats().argument.foreground().color());
    QCOMPARE(formatAt(editor, 1, 8).underlineStyle(), QTextCharFormat::NoUnderline);
    QCOMPARE(formatAt(editor, 2, 4).underlineStyle(), QTextCharFormat::NoUnderline);   // notes are not underlined
    QCOMPARE(highlighter.messageAt(1, 9), QStringLiteral(u"番号を書いてください"));
    QCOMPARE(highlighter.messageAt(1, 8), QString());
    // A new list replaces the old one, so an empty list takes the underlines away again.
    highlighter.setDiagnostics({});
    QCOMPARE(formatAt(editor, 1, 9).underlineStyle(), QTextCharFormat::NoUnderline);
}

void TestHighlighter::darkPaletteGetsLighterColours()
{
    const auto light = commandFormats(false);
    const auto dark = commandFormats(true);
    for (auto pair : {&CommandFormats::head, &CommandFormats::separator, &CommandFormats::argument}) {
        // Lightness runs from 0 to 255, so 128 parts the darker half, for a light background, from
        // the lighter half, for a dark one.
        QVERIFY((light.*pair).foreground().color().lightness() < 128);
        QVERIFY((dark.*pair).foreground().color().lightness() > 128);
    }
}

void TestHighlighter::highContrastAndLargeFontsStayReadable_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("white on black") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("yellow on black") << QColor(Qt::black) << QColor(Qt::yellow);
    QTest::newRow("black on white") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("white on navy") << QColor(0, 0, 0x80) << QColor(Qt::white);
}

void TestHighlighter::highContrastAndLargeFontsStayReadable()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    EditorWidget editor;
    CommandHighlighter highlighter(&editor);
    editor.setPlainText(QStringLiteral(u"***ページ移動：12***"));
    // A high-contrast palette switched on while the editor is open.
    QPalette contrast = editor.palette();
    contrast.setColor(QPalette::Base, base);
    contrast.setColor(QPalette::Text, text);
    // The highlighter is already attached, so it must notice the change and rebuild its formats;
    // they are read again below.
    editor.setPalette(contrast);
    for (const QTextCharFormat* format : {&highlighter.formats().head, &highlighter.formats().separator,
                                          &highlighter.formats().argument, &highlighter.formats().unknown})
        QVERIFY2(contrastRatio(format->foreground().color(), base) >= 4.5,
                 qPrintable(format->foreground().color().name()));
    // The line on the screen must be coloured anew as well, not just the set of formats.
    QCOMPARE(formatAt(editor, 0, 3).foreground().color(), highlighter.formats().head.foreground().color());
    QVERIFY(formatAt(editor, 0, 3).font().bold());

    // The desktop's font twice the usual size: the editor's grows with it.
    const QFont before = QApplication::font();
    const qreal designed = editor.font().pointSizeF();
    QFont large = before;
    large.setPointSizeF(18);
    QApplication::setFont(large);
    // Lets any events that the font change has queued take effect before the size is read.
    QCoreApplication::sendPostedEvents();
    // The editor's size is 12 for a desktop font of 9 points and grows in proportion: 18 points
    // give 12 * 18 / 9 = 24.
    QCOMPARE(editor.font().pointSizeF(), 12.0 * 18 / 9);
    // The application font is shared by the whole process, so it is put back; the editor must then
    // return to the size it had before.
    QApplication::setFont(before);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(editor.font().pointSizeF(), designed);
}

QTEST_MAIN(TestHighlighter)
#include "test_highlighter.moc"
