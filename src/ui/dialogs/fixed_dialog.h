#pragma once
// A dialog with a fixed frame (close box only) that centres itself on the
// screen each time it is shown.
#include <QDialog>

namespace velmora {

class FixedDialog : public QDialog {
    Q_OBJECT
public:
    // Caption and client size in twips.
    FixedDialog(const QString& caption, int widthTwips, int heightTwips, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace velmora
