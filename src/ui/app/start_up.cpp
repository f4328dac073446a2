/*
 * Prepares the process environment, the default locale and the translators around the creation of
 * the application object. The display check, the runtime folder and the locale need no
 * application, while the translators are installed on one. provideRuntimeFolder passes its result
 * on through XDG_RUNTIME_DIR.
 */
#include "ui/app/start_up.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velmora {

bool displayAvailable()
{
#ifdef Q_OS_WIN
    return true;
#else
    // A variable that is set but empty counts as missing. No connection is tried, so true means a
    // display is named, not that it answers.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

QString noDisplayMessage()
{
    return QStringLiteral(u"velmora: 画面がないためエディタを開けません（DISPLAY が設定されていません）。"
                          u"画面なしでは velmora-cli を使ってください（例: velmora-cli build シナリオ.ssf）。 / "
                          u"velmora: no display (DISPLAY is not set), so the editor cannot open; "
                          u"without one use velmora-cli (e.g. velmora-cli build scenario.ssf).");
}

void provideRuntimeFolder()
{
#ifndef Q_OS_WIN
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // The folder Qt itself falls back to, made private to this user.
    const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray::number(getuid());
    ::mkdir(folder.constData(), 0700);
    // The result of mkdir is ignored because the folder may already exist; these checks decide
    // instead. lstat doesn't follow a symbolic link, so a link fails the directory test.
    struct stat info {};
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return;   // someone else's: leave it to Qt, which warns
    // An existing folder with mode 0755, for example, is narrowed to 0700; if that fails the
    // variable stays unset.
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.constData(), 0700) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", folder);
#endif
}

namespace {

// The lines of Qt's own that its Japanese translation leaves in English.
class MissingQtTranslations : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Without a loaded file the base class reports itself empty, and Qt announces no language
    // change for an empty translator.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QCommandLineParser") != 0)
            return QString();
        if (qstrcmp(sourceText, "Displays help on commandline options.") == 0)
            return QStringLiteral(u"コマンドラインのオプションの説明を表示する。");
        if (qstrcmp(sourceText, "Displays help including Qt specific options.") == 0)
            return QStringLiteral(u"Qt 固有のオプションも含めて説明を表示する。");
        // A null string means no translation here, so Qt goes on to the next translator.
        return QString();
    }
};

} // namespace

void useJapaneseLocale()
{
    // The interface speaks Japanese: the file pickers' file types too,
    // whatever the system's language.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

bool installJapaneseQtTranslations(QCoreApplication& app)
{
    // Qt asks the translator installed last first, so this one only fills what qtbase leaves open.
    // It stays installed even when the load below fails.
    app.installTranslator(new MissingQtTranslations(&app));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return app.installTranslator(translator);
}

} // namespace velmora
