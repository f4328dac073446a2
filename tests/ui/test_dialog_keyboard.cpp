// Every dialog of the window, opened from its menu item as an author would:
// each control a keyboard user can reach has a Japanese accessible name, Tab
// reaches every control, and Esc closes the dialog without touching the page
// (the character placement surface has no cancel: Enter on its only button).
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "support/dialog_test_support.h"
#include "support/window_fixture.h"

using namespace velmora;
using velmora::testing::WindowFixture;

namespace {

// One character from U+3000 upwards is enough; kana, kanji and full-width forms lie there.
// "クイックセーブOFF" passes, "OK" does not, and an empty string fails too, so a control without a name
// is reported.
bool isJapanese(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x3000)
            return true;
    return false;
}

// Asks for the name that assistive technology would be given. A widget without an accessible
// interface yields an empty string, which examine() then lists as unnamed.
QString nameOf(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Collects the controls Tab ought to reach: shown in the dialog, enabled and accepting Tab focus.
// A widget with a focus proxy is left out, because focus given to it lands on the proxy instead.
QList<QWidget*> tabStops(QWidget* dialog)
{
    QList<QWidget*> stops;
    for (QWidget* widget : dialog->findChildren<QWidget*>())
        if (widget->isVisibleTo(dialog) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
            && !widget->focusProxy())
            stops.append(widget);
    return stops;
}

// Presses Tab from the focused control until the focus comes back, and
// returns the controls that had the focus on the way.
QList<QWidget*> tabChain(QWidget* dialog)
{
    // The walk ends when a control turns up a second time or nothing has the focus. The limit of
    // 40 also caps the chain, so stops beyond it would be reported as unreached.
    QList<QWidget*> chain;
    for (int i = 0; i < 40; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || chain.contains(focused))
            break;
        chain.append(focused);
        // The key goes to the control that has the focus now, and the next turn reads where it
        // moved.
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    Q_UNUSED(dialog);
    return chain;
}

// Result of one examination. It is gathered while the dialog is open and checked by the tests
// after it has closed.
struct Findings {
    QString caption;
    QStringList unnamed;
    QStringList unreached;
    bool closed = false;
};

// Compares the stops a dialog should have with the chain Tab really follows, then presses the
// closing key. The order is fixed: both lists must be taken while the dialog is still open, since
// closing it hides the controls.
Findings examine(QDialog* dialog, Qt::Key closingKey = Qt::Key_Escape)
{
    Findings found;
    found.caption = dialog->windowTitle();
    dialog->activateWindow();
    // Lets pending activation and focus events run before the focus is read.
    QTest::qWait(20);
    const QList<QWidget*> stops = tabStops(dialog);
    const QList<QWidget*> chain = tabChain(dialog);
    // One radio button in the chain counts for every radio button of the dialog, so a second group
    // that Tab misses would go unnoticed.
    bool radioReached = false;
    for (QWidget* widget : chain)
        radioReached = radioReached || qobject_cast<QRadioButton*>(widget);
    for (QWidget* stop : stops) {
        const QString label = stop->objectName() + QLatin1Char('/') + QString::fromLatin1(stop->metaObject()->className());
        // The entry reads objectName/class=name, enough to find the control from the failure
        // message.
        if (!isJapanese(nameOf(stop)))
            found.unnamed.append(label + QLatin1Char('=') + nameOf(stop));
        // An exclusive group of option buttons is one stop; arrows move inside it.
        const bool inGroup = qobject_cast<QRadioButton*>(stop) && radioReached;
        if (!chain.contains(stop) && !inGroup)
            found.unreached.append(label);
    }
    // The key goes to the focused control, as a real key press would, or to the dialog itself if
    // nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, closingKey);
    found.closed = !dialog->isVisible();
    if (!found.closed)
        dialog->done(QDialog::Rejected);   // so that a failing case does not hang
    return found;
}

} // namespace

// Opens dialogs through the real window and hands each to examine(). Modal ones are examined from
// a callback while trigger() or the key press is still running; the font dialog is looked up
// afterwards.
class DialogKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void everyDialogFromItsItem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        // Menu item and expected title. A null title becomes an empty string, and the test then
        // skips the title comparison.
        const std::pair<const char*, const char16_t*> rows[] = {
            {"mnuautomove", u"移動先設定"},          {"mnustopmove", u"移動先設定"},
            {"mnuchoice", u"選択肢の数"},           {"mnuif", u"条件の設定"},
            {"mnutextspeed", u"文章表示速度設定"},   {"mnutitle", u"タイトルの変更"},
            {"mnuquicksaveoff", u"クイックセーブOFF"}, {"mnuquicksaveon", u"クイックセーブON"},
            {"mnusavedata", u"セーブデータの名称"},  {"mnuloaddata", u"セーブデータの名称"},
            {"mnucal", u"計算式の入力"},            {"mnutextcolor", u"色選択"},
            {"mnubackcolor", u"色選択"},            {"mnushowgraphiceffect", u"特殊効果の選択"},
            {"mnucha", nullptr},
        };
        for (const auto& [item, caption] : rows)
            QTest::newRow(item) << QString::fromLatin1(item) << (caption ? QString::fromUtf16(caption) : QString());
    }

    void everyDialogFromItsItem()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        WindowFixture f;
        QTemporaryDir dir;
        // Queued for every row, but only the mnucha row expects this picture's name and its 120 by
        // 160 size in the page.
        f.services.openPaths.enqueue(test::writePicture(dir.path(), QStringLiteral("mio.png"), 120, 160, "PNG"));
        WindowFixture::type(f.editor(), QStringLiteral("本文"));
        const bool placement = item == QStringLiteral("mnucha");
        Findings found;
        // Must be set up before trigger(): control comes back here only once the dialog has
        // closed, and by then the callback has filled found.
        test::whenModal([&](QDialog* dialog) { found = examine(dialog, placement ? Qt::Key_Return : Qt::Key_Escape); });
        f.item(item.toLatin1().constData())->trigger();
        if (!caption.isEmpty())
            QCOMPARE(found.caption, caption);
        QVERIFY2(found.unnamed.isEmpty(), qPrintable(found.unnamed.join(QLatin1Char(' '))));
        QVERIFY2(found.unreached.isEmpty(), qPrintable(found.unreached.join(QLatin1Char(' '))));
        QVERIFY(found.closed);
        // Return accepts the placement, so its command is added after 本文; Esc in the other dialogs
        // must leave the text as it was.
        if (placement)
            QCOMPARE(f.editorText(), QStringLiteral("本文***キャラクター：mio.png；8X80；120X160***\n"));
        else
            QCOMPARE(f.editorText(), QStringLiteral("本文"));
    }

    void theFontDialog()
    {
        WindowFixture f;
        f.item("mnufont")->trigger();
        // This dialog is still open when trigger() returns, so it is picked out of the top-level
        // widgets as a visible QDialog.
        QDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(widget); d && d->isVisible())
                dialog = d;
        QVERIFY(dialog);
        // tabChain() starts from the focused widget, which exists only once the dialog is active.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        const Findings found = examine(dialog);
        QCOMPARE(found.caption, QStringLiteral("フォントの設定"));
        QVERIFY2(found.unnamed.isEmpty(), qPrintable(found.unnamed.join(QLatin1Char(' '))));
        QVERIFY2(found.unreached.isEmpty(), qPrintable(found.unreached.join(QLatin1Char(' '))));
        QVERIFY(found.closed);
    }

    void theHeadingDialog()
    {
        WindowFixture f;
        f.clickEntry(0);
        Findings found;
        test::whenModal([&](QDialog* dialog) { found = examine(dialog); });
        // Return goes to the page list, which opens the dialog for the selected entry.
        f.pageList()->setFocus();
        QTest::keyClick(f.pageList(), Qt::Key_Return);
        QCOMPARE(found.caption, QStringLiteral("見出しの設定"));
        QVERIFY2(found.unnamed.isEmpty(), qPrintable(found.unnamed.join(QLatin1Char(' '))));
        QVERIFY2(found.unreached.isEmpty(), qPrintable(found.unreached.join(QLatin1Char(' '))));
        QVERIFY(found.closed);
        // Esc leaves the heading of page 1 empty, so the entry is still "1:".
        QCOMPARE(f.entries(), QStringList{QStringLiteral("1:")});
    }
};

QTEST_MAIN(DialogKeyboardTest)
#include "test_dialog_keyboard.moc"
