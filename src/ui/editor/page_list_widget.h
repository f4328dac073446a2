#pragma once
// The page list List1: one entry per page, one selected at a time. Its height
// is always a whole number of rows, like the list box it was designed as.
#include <QListWidget>

namespace velmora {

class PageListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit PageListWidget(QWidget* parent = nullptr);

    // The height the list takes when asked for requested pixels: the frame
    // plus as many whole rows as fit (at least none).
    int wholeRowHeight(int requested) const;
    // Sets the height through wholeRowHeight and returns the height taken.
    int setWholeRowHeight(int requested);

    // The selected row, or -1.
    int selectedRow() const;

signals:
    // The mouse pressed the entry that was selected already. Qt reports no
    // selection change for it, but the page list's click rule runs again.
    void selectedEntryPressed(int row);
    // Enter or F2 on the selected entry: the keyboard's double click.
    void headingKeyPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int rowHeight() const;
};

} // namespace velmora
