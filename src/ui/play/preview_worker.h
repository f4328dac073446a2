#pragma once
// Computes the preview's screens on a thread of its own, so typing never waits
// for them. Requests may come faster than screens: only the newest one waiting
// is computed. The script is built again only when the pages changed; the
// routes found for the last version are offered to the next one.
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "player/line_screen.h"

namespace velmora {

struct PreviewRequest {
    std::vector<std::u16string> pageTexts;   // slot 0 unused
    int page = 1;
    int line = 1;
    QString gameFolder;
};

class Document;

// The request for the line holding position (UTF-16, in the editor's text)
// of the current page, with the editor's text as that page's; the game folder
// is the scenario file's (the working folder for an unsaved scenario).
PreviewRequest previewRequestAt(const Document& document, std::size_t position);

struct PreviewResult {
    bool ok = false;          // false: message says why there is no screen
    QString message;
    QImage screen;            // 640 x 480
    int page = 0, line = 0;
    QString route;            // the keys to the page
    QStringList values;       // "D.1 = 5" for every variable that is not 0
    QStringList notices;      // the state is a guess, the run stopped before the line, an error
};

// The screens of one scenario after another, keeping the state of the last
// one (its script, the pages' entries, the routes found) for the next.
class PreviewComputer {
public:
    // cancel (when given) is set from another thread to give up a screen.
    explicit PreviewComputer(const std::atomic<bool>* cancel = nullptr) : cancel_(cancel) {}
    PreviewResult compute(const PreviewRequest& request);

private:
    std::vector<std::u16string> texts_;
    QString folder_;
    QString failure_;   // the script could not be built from texts_
    std::unique_ptr<player::LineScreens> screens_;
    std::map<int, player::KeySequence> routes_;
    const std::atomic<bool>* cancel_ = nullptr;
};

class PreviewWorker : public QObject {
    Q_OBJECT
public:
    PreviewWorker();
    ~PreviewWorker() override;

    // Any thread: asks for the screen of request (replacing one still waiting).
    void post(PreviewRequest request);

signals:
    // On the worker's thread; connect with a queued connection.
    void ready(const velmora::PreviewResult& result);

private:
    void takeNext();

    QThread thread_;
    std::mutex mutex_;
    std::optional<PreviewRequest> waiting_;
    std::atomic<bool> closing_{false};
    PreviewComputer computer_{&closing_};   // worker thread only
};

} // namespace velmora

Q_DECLARE_METATYPE(velmora::PreviewResult)
