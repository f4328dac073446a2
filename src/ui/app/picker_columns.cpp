/*
 * Puts a proxy model between Qt's file dialog and its file system model that rewrites the date
 * column's text in the default QLocale and passes everything else through.
 */
#include "ui/app/picker_columns.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace velmora {

namespace {

constexpr int DateColumn = 3;

class LocalDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Other roles and columns keep the source's data.
        if (role == Qt::DisplayRole && index.column() == DateColumn) {
            const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
            if (files) {
                // lastModified belongs to the source model, so the proxy's index must be mapped
                // first. An invalid time falls through to the source's own text.
                const QDateTime time = files->lastModified(mapToSource(index));
                if (time.isValid())
                    return QLocale().toString(time, QLocale::ShortFormat);
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

void showDatesInProgramLocale(QFileDialog& dialog)
{
    // Only Qt's own dialog shows it; a platform's dialog keeps its own.
    dialog.setProxyModel(new LocalDates(&dialog));
}

} // namespace velmora
