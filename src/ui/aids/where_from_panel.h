#pragma once
// The dock "参照元": for the current page, every page move and choice branch
// of the scenario that jumps to it, one link per line ("3ページ 5行目: …").
// Activating a link (click, Enter) shows that page with the line selected.
#include <QDockWidget>
#include <functional>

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
    void refresh();
    void scheduleRefresh();

private:
    void follow(QListWidgetItem* item);

    Document& document_;
    Runner runner_;
    QListWidget* list_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace velmora
