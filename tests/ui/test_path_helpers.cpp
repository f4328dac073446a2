// fileNameFromPath, fileExists, the pickers' filter texts and the editor's
// position conversion.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ui/editor/editor_positions.h"
#include "ui/files/file_filters.h"
#include "ui/files/path_helpers.h"
#include "ui/app/qt_text.h"
#include "ui/app/qt_ui_services.h"

using namespace velmora;

class PathHelperTest : public QObject {
    Q_OBJECT
private slots:
    void fileNameFromPathCutsAtTheLastSeparator_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");
        QTest::newRow("file") << "/game/snd/door.wav" << true << "door.wav";
        // A path that ends in a separator has a name, the empty one; a path with no separator has
        // none. The found column keeps these two cases apart.
        QTest::newRow("folder") << "/game/" << true << "";
        QTest::newRow("bare name") << "door.wav" << false << "";
        QTest::newRow("empty") << "" << false << "";
        // The second byte of 表 in that code page equals a backslash, so a cut made on bytes
        // instead of characters would split the name inside this letter.
        QTest::newRow("0x5C in code page 932") << "/game/表示.wav" << true << "表示.wav";
#ifndef Q_OS_WIN
        // Outside Windows a backslash is an ordinary character in a file name and must not act as
        // a separator.
        QTest::newRow("backslash is part of a name") << "/game/a\\b.wav" << true << "a\\b.wav";
#endif
    }

    void fileNameFromPathCutsAtTheLastSeparator()
    {
        QFETCH(QString, path);
        QFETCH(bool, found);
        QFETCH(QString, name);
        const std::optional<QString> cut = fileNameFromPath(path);
        QCOMPARE(cut.has_value(), found);
        // An empty optional must not be dereferenced, so the name is compared only where a
        // separator was expected.
        if (found)
            QCOMPARE(*cut, name);
    }

    void fileExists()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.ssf"));
        QVERIFY(!velmora::fileExists(file));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(velmora::fileExists(file));
        // A separator after the file's name does not hide the file, although a folder's own path
        // is refused below.
        QVERIFY(velmora::fileExists(file + QStringLiteral("/")));
        QVERIFY(!velmora::fileExists(QString()));
        QVERIFY(!velmora::fileExists(dir.path()));
        QFile::setPermissions(file, QFileDevice::WriteOwner);
        // Taking away the read permission does not stop every account or platform from reading, so
        // the check runs only where opening the file really fails.
        if (!QFile(file).open(QIODevice::ReadOnly))
            QVERIFY(!velmora::fileExists(file));
    }

    void filtersKeepTheirOrderAndPatterns()
    {
        const QList<FileFilter> pictures = filters::picture();
        QCOMPARE(pictures.size(), 4);
        QCOMPARE(nameFilterText(pictures[0]), QStringLiteral("bmpファイル(*.bmp)"));
        QCOMPARE(nameFilterText(pictures[3]), QStringLiteral("全てのﾌｧｲﾙ(*.*)"));
        // A name without a pattern of its own gets a space and the pattern in brackets, unlike the
        // picture filters above, which show no space.
        QCOMPARE(nameFilterText({QStringLiteral("音"), QStringLiteral("*.wav")}), QStringLiteral("音 (*.wav)"));
        QCOMPARE(filters::sound()[1].pattern, QStringLiteral("*.mid"));
    }

    void editorPositionsCountCrLfOnceInTheWidget_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("documentPosition");
        QTest::addColumn<int>("editorPosition");
        QTest::newRow("start") << "ab\r\ncd" << 0 << 0;
        QTest::newRow("before the break") << "ab\r\ncd" << 2 << 2;
        QTest::newRow("after the break") << "ab\r\ncd" << 4 << 3;
        QTest::newRow("end") << "ab\r\ncd" << 6 << 5;
        QTest::newRow("two breaks") << "\r\n\r\nx" << 4 << 2;
        QTest::newRow("lone LF") << "a\nb" << 2 << 2;
    }

    void editorPositionsCountCrLfOnceInTheWidget()
    {
        QFETCH(QString, text);
        QFETCH(int, documentPosition);
        QFETCH(int, editorPosition);
        const std::u16string doc = toU16(text);
        // Each row is checked in both directions, so its two positions must match exactly.
        // Document position 3 of the first text lies between CR and LF and has no such partner in
        // the widget.
        QCOMPARE(toEditorPosition(doc, std::size_t(documentPosition)), editorPosition);
        QCOMPARE(toDocumentPosition(doc, editorPosition), std::size_t(documentPosition));
        QCOMPARE(fromEditorText(toEditorText(u"a\r\nb\r\n")), std::u16string(u"a\r\nb\r\n"));
    }
};

QTEST_MAIN(PathHelperTest)
#include "test_path_helpers.moc"
