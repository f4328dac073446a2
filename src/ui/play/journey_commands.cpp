/*
 * Records journeys (a name, a start page, the keys and the transcript their play gives) and later
 * plays them again to find those whose transcript has changed. record() and checkAll() both get
 * the file from journeyFile() and play on a script built from the Document's present pages.
 * record() replaces or appends one journey; checkAll() turns each changed transcript into a
 * JourneyDifference for JourneyCheckDialog, whose buttons write a transcript back to the file.
 * When askName_ or showReport_ is set, it is called in place of the dialog.
 */
#include "ui/play/journey_commands.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/files/journey_file.h"
#include "core/files/transcript_line.h"
#include "core/text/line_diff.h"
#include "core/document/scenario.h"
#include "core/text/text.h"
#include "player/journey_play.h"
#include "ui/app/dialog_frame.h"
#include "ui/aids/tools_menu.h"
#include "ui/editor/document_mirror.h"
#include "ui/play/journey_check_dialog.h"
#include "ui/app/main_window.h"
#include "ui/app/qt_text.h"
#include "ui/app/ui_services.h"
#include "ui/play/play_commands.h"
#include "play/play_script.h"

namespace velmora {

namespace {

const QString RecordTitle = QStringLiteral(u"この道を記録");
const QString CheckTitle = QStringLiteral(u"記録した道をすべて確かめる");

} // namespace

// The window is the QObject parent and deletes this object with its other children. The Document
// and the services are held by reference only and must outlive it.
JourneyCommands::JourneyCommands(MainWindow& window, Document& document, UiServices& services)
    : QObject(&window), window_(window), document_(document), services_(services)
{
    setObjectName(QStringLiteral("journeyCommands"));
    QAction* check = window.tools().menu()->addAction(QStringLiteral(u"記録した道をすべて確かめる(&Q)..."));
    check->setObjectName(QStringLiteral("toolsCheckJourneys"));
    connect(check, &QAction::triggered, this, &JourneyCommands::checkAll);
}

namespace {

// The lines a unified diff of the transcripts takes away and adds, without
// its notation, and the page entered last before the first change in
// today's transcript.
void readDifference(const std::vector<std::u16string>& diff, const std::vector<std::u16string>& today,
                    JourneyDifference* d)
{
    std::size_t at = 0;   // the line of today's transcript the hunk has reached
    std::optional<std::size_t> first;
    for (const std::u16string& line : diff) {
        if (line.rfind(u"---", 0) == 0 || line.rfind(u"+++", 0) == 0)
            continue;
        // The number after the plus sign is the hunk's first line in today's transcript, counted
        // from 1, while at counts from 0: "@@ -3,4 +5,6 @@" sets at to 4. A start of 0, for an
        // empty side, stays 0 and does not wrap.
        if (line.rfind(u"@@", 0) == 0) {
            const auto plus = line.find(u'+');
            at = 0;
            for (std::size_t i = plus + 1; i < line.size() && line[i] >= u'0' && line[i] <= u'9'; ++i)
                at = at * 10 + (line[i] - u'0');
            at = at > 0 ? at - 1 : 0;
            continue;
        }
        const char16_t mark = line.empty() ? u' ' : line[0];
        // Only the first change of the whole diff counts. In a hunk starting at 4 with three
        // unchanged lines before the change, first becomes 7.
        if (mark != u' ' && !first)
            first = at;
        if (mark == u'-')
            d->recorded << toQString(line.substr(1));
        else if (mark == u'+')
            d->now << toQString(line.substr(1));
        // A removed line does not exist in today's transcript, so it must not move the position.
        if (mark != u'-')
            ++at;
    }
    for (std::size_t k = std::min(first.value_or(0), today.size()); k-- > 0;)
        if (const auto page = pageEnteredIn(today[k])) {
            d->page = *page;
            return;
        }
}

} // namespace

QString JourneyCommands::journeyFile() const
{
    // Empty for a scenario never saved, since the path is derived from the scenario's. Callers
    // must test for that: record() refuses, and checkAll() goes on with no journeys.
    const QString scenario = toQString(document_.scenario().currentFilePath);
    if (scenario.isEmpty())
        return {};
    return toQString(journeyPathFor(std::filesystem::path(toU16(scenario))).u16string());
}

std::optional<QString> JourneyCommands::askName(QWidget* owner)
{
    // The result of askName_ is passed on untrimmed and may be empty, which is why record() tests
    // the name again.
    if (askName_)
        return askName_();
    QDialog dialog(owner);
    useDialogFrame(&dialog);
    dialog.setWindowTitle(RecordTitle);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral(u"道の名前(&N):"), &dialog);
    auto* name = new QLineEdit(&dialog);
    name->setObjectName(QStringLiteral("journeyName"));
    name->setAccessibleName(QStringLiteral(u"道の名前"));
    label->setBuddy(name);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral(u"記録"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral(u"キャンセル"));
    layout->addWidget(label);
    layout->addWidget(name);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    // Blanks alone do not enable the button, so an accepted dialog yields a name that is not empty
    // after trimming.
    connect(name, &QLineEdit::textChanged, ok, [ok](const QString& t) { ok->setEnabled(!t.trimmed().isEmpty()); });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return name->text().trimmed();
}

void JourneyCommands::record(int startPage, const QStringList& keys)
{
    // Asked from the play-test window: its questions and its word stay above
    // it, and the editor does not rise over the game.
    QWidget* owner = QApplication::activeWindow() ? QApplication::activeWindow() : &window_;
    const QString file = journeyFile();
    if (file.isEmpty()) {
        services_.showMessage(owner, QStringLiteral(u"道はシナリオの隣に記録します。先にシナリオを保存してください。"),
                              RecordTitle, true);
        return;
    }
    auto name = askName(owner);
    if (!name || name->isEmpty())
        return;
    const std::filesystem::path path(toU16(file));
    Diagnostic error;
    auto journeys = readJourneyFile(path, &error);
    // Stopping here protects the file: going on with an empty list would write over the journeys
    // it holds.
    if (!journeys) {
        services_.showMessage(owner, QStringLiteral(u"道の記録 %1 を読めません: %2").arg(file, toQString(error.message)),
                              RecordTitle, true);
        return;
    }
    // Built from the pages in memory, so edits not yet saved are part of what is recorded.
    PlayScript script = buildPlayScript(document_.scenario().pageTexts);
    if (!script.generation.ok) {
        services_.showMessage(owner, QStringLiteral(u"スクリプトを作れないので、道を記録できません。"), RecordTitle, true);
        return;
    }
    Journey j{toU16(*name), startPage, toU16(keys.join(QLatin1Char(' '))), {}};
    // The transcript comes from playing the keys again, not from the game just played. checkAll()
    // makes the same call, so the two transcripts can be compared line by line.
    j.transcript = player::playJourney(script.program, script.lines.get(), j, path.parent_path()).transcript;
    // The name identifies a journey: recording under a name already in the file replaces that
    // journey at its place, and a new name goes to the end.
    auto same = std::find_if(journeys->begin(), journeys->end(), [&](const Journey& k) { return k.name == j.name; });
    if (same != journeys->end())
        *same = j;
    else
        journeys->push_back(j);
    std::string reason;
    if (!writeJourneyFile(path, *journeys, &reason)) {
        services_.showMessage(owner, QStringLiteral(u"道の記録 %1 を書けません: %2").arg(file, QString::fromStdString(reason)),
                              RecordTitle, true);
        return;
    }
    services_.showMessage(owner,
                          QStringLiteral(u"道「%1」を記録しました（キー %2 個）。").arg(*name).arg(keys.size()),
                          RecordTitle, false);
}

void JourneyCommands::checkAll()
{
    const QString file = journeyFile();
    const std::filesystem::path path(toU16(file));
    Diagnostic error;
    // An unsaved scenario has no file to read and is given an empty list, so it ends in the same
    // message as a file without journeys. The optional is spelled out because both branches must
    // have one type.
    auto journeys = file.isEmpty() ? std::optional<std::vector<Journey>>(std::vector<Journey>{})
                                   : readJourneyFile(path, &error);
    if (!journeys) {
        services_.showMessage(&window_, QStringLiteral(u"道の記録 %1 を読めません: %2").arg(file, toQString(error.message)),
                              CheckTitle, true);
        return;
    }
    if (journeys->empty()) {
        services_.showMessage(&window_, QStringLiteral(u"記録した道がありません。テストプレイの「この道を記録…」で記録できます。"),
                              CheckTitle, false);
        return;
    }
    PlayScript script = buildPlayScript(document_.scenario().pageTexts);
    if (!script.generation.ok) {
        services_.showMessage(&window_, QStringLiteral(u"スクリプトを作れないので、道を確かめられません。"), CheckTitle, true);
        return;
    }
    // With showReport_ set, the outcome is handed over as text and no dialog that waits for the
    // author is opened.
    if (showReport_) {
        auto check = player::checkJourneys(script.program, script.lines.get(), *journeys, path.parent_path());
        QStringList out;
        for (const auto& line : check.report)
            out << toQString(line);
        showReport(out.join(QLatin1Char('\n')), check.differing == 0);
        return;
    }
    // Each differing journey with its lines as recorded and as shown now,
    // and today's transcript to take as the record.
    std::vector<JourneyDifference> differences;
    // These three lists run parallel to differences, and the dialog's row number indexes them. All
    // four grow together below, and only for journeys that differ: if A matches while B and C
    // differ, index 0 is B.
    std::vector<std::u16string> names;
    std::vector<std::vector<std::u16string>> recorded;
    std::vector<std::vector<std::u16string>> today;
    for (const Journey& j : *journeys) {
        const player::JourneyPlay play = player::playJourney(script.program, script.lines.get(), j, path.parent_path());
        JourneyDifference d;
        d.name = toQString(j.name);
        // The start page stands unless readDifference() finds a later page entered before the
        // first change.
        d.page = j.startPage;
        if (!play.played) {
            // Such a journey still goes into all the lists, to keep their indexes in step. Its
            // reason keeps the dialog from offering today's transcript as the record.
            d.reason = QStringLiteral(u"遊び直せません（キー「%1」に使えない語があります）").arg(toQString(j.keys));
        } else if (play.transcript == j.transcript) {
            continue;
        } else {
            readDifference(unifiedDiff(j.transcript, play.transcript, u"", u""), play.transcript, &d);
        }
        differences.push_back(std::move(d));
        names.push_back(j.name);
        recorded.push_back(j.transcript);
        today.push_back(play.transcript);
    }
    // Has to be put together before differences is moved into the dialog, after which its size
    // could no longer be relied on.
    const QString summary = differences.empty()
        ? QStringLiteral(u"すべての道が記録と同じです（道 %1 本）。").arg(journeys->size())
        : QStringLiteral(u"道 %1 本のうち %2 本が記録と違います。").arg(journeys->size()).arg(differences.size());
    // A transcript written as the record of the journey of that name (the
    // file is read again: it may have changed since).
    auto rewrite = [this, file, path, &names](int k, const std::vector<std::u16string>& transcript) {
        Diagnostic readError;
        auto now = readJourneyFile(path, &readError);
        std::string reason;
        if (now) {
            // Only the transcript of the journey with this name is exchanged; the others are
            // written back as the file has them now, not as they were when the check began.
            for (Journey& j : *now)
                if (j.name == names[static_cast<std::size_t>(k)])
                    j.transcript = transcript;
            if (writeJourneyFile(path, *now, &reason))
                return true;
        } else {
            reason = toQString(readError.message).toStdString();
        }
        // The check dialog is open at this point, so the message belongs to the active window and
        // not to the main window behind it.
        services_.showMessage(QApplication::activeWindow(),
                              QStringLiteral(u"道の記録 %1 を書けません: %2").arg(file, QString::fromStdString(reason)),
                              CheckTitle, true);
        return false;
    };
    JourneyCheckDialog dialog(summary, std::move(differences), &window_);
    // These functions refer to local lists, which is sound because exec() returns only once the
    // dialog is closed, while the lists still exist.
    dialog.update = [&](int k) { return rewrite(k, today[static_cast<std::size_t>(k)]); };
    // Takes back to the transcript read when the check began, however often the record was updated
    // since.
    dialog.undoUpdate = [&](int k) { return rewrite(k, recorded[static_cast<std::size_t>(k)]); };
    dialog.goTo = [this](int page) { window_.mirror().run([&] { document_.showPageLine(page, 1); }); };
    dialog.exec();
}

void JourneyCommands::showReport(const QString& report, bool allMatch)
{
    if (showReport_)
        return showReport_(report, allMatch);
    QDialog dialog(&window_);
    useDialogFrame(&dialog);
    dialog.setWindowTitle(CheckTitle);
    dialog.resize(720, 480);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(report, &dialog);
    text->setObjectName(QStringLiteral("journeyReport"));
    text->setAccessibleName(QStringLiteral(u"道を確かめた結果"));
    text->setReadOnly(true);
    // Without wrapping, each line of the report stays on one row, and the fixed-width font keeps
    // its columns aligned.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral(u"閉じる"));
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(new QLabel(allMatch ? QStringLiteral(u"すべての道が記録と同じです。")
                                          : QStringLiteral(u"記録と違う道があります。"),
                                 &dialog));
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog.exec();
}

} // namespace velmora
