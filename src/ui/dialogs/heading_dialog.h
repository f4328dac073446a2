#pragma once
// Form8 "見出しの設定": asks for the heading of the page whose entry was
// double-clicked. 決定 does nothing while the field is empty, so a heading once
// given can be changed but not removed.
#include <QDialog>

class QLineEdit;

namespace velmora {

class HeadingDialog : public QDialog {
    Q_OBJECT
public:
    HeadingDialog(const QString& heading, QWidget* parent = nullptr);

    QString heading() const;

private:
    void acceptIfFilled();

    QLineEdit* field_;
};

} // namespace velmora
