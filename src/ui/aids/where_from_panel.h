#pragma once
// The dock "参照元": for the current page, every page move and choice branch
// of the scenario that jumps to it, one link per line ("3ページ 5行目: …").
// Activating a link (click, Enter) shows that page with the line selected.
#include <QDockWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QTimer;

namespace velmora {

class Document;

class WhereFromPanel : public QDockWidget {
    Q_OBJECT
public:
    using Runner = std::function<void(const std::function<void()>&)>;

    WhereFromPanel(Document& document, Runner runner, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }

    // Rebuilds the list at once / after a short pause (edits come in bursts).
    // The jumps of a page are read again only when it changed (all pages
    // after a change of the page count or order), so a page switch reads
    // no page texts.
    void refresh();
    void scheduleRefresh();

private:
    // A page move or branch line, as much of it as the list needs.
    struct Jump {
        int line = 0;                 // from 1
        std::size_t lineBegin = 0;    // in the page text
        int target = 0;               // the page it names, 0 for none
    };

    void readJumps();
    void follow(QListWidgetItem* item);

    Document& document_;
    Runner runner_;
    QListWidget* list_ = nullptr;
    QTimer* timer_ = nullptr;
    std::vector<std::vector<Jump>> jumps_;   // jumps_[page - 1]
    std::uint64_t seenStamp_ = 0;            // the Document's changeStamp() last read
    bool read_ = false;
};

} // namespace velmora
