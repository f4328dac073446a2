#pragma once
// The story map as text, beside its picture, for the keyboard and for a
// screen reader: one row per page (number, heading, whether page 1 reaches
// it), and under it its exits (the choice key or the page move, and where it
// leads) and where it is reached from. Moving to a page's row shows that page
// in the editor; Enter on an exit or a where-from row goes to the page it
// names.
#include <QTreeWidget>

namespace velmora {

struct StoryGraph;

class StoryMapText : public QTreeWidget {
    Q_OBJECT
public:
    explicit StoryMapText(QWidget* parent = nullptr);

    // Lists graph's pages, keeping the current page's row and what was open.
    void showGraph(const StoryGraph& graph);
    // Makes page's row current without asking for the page again.
    void followPage(int page);
    // The page a row names (its own, or the one an exit or where-from row names).
    static int pageOf(const QTreeWidgetItem* item);

signals:
    void pageChosen(int page);

private:
    void currentChanged(QTreeWidgetItem* current);
    bool quiet_ = false;   // rows changed by the program, not by the author
};

} // namespace velmora
