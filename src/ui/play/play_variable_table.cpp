/*
 * Shows the engine's variables in two columns and writes edited values back. setEngine builds
 * rows_ and the table rows index for index, refresh copies the current values into the cells, and
 * commit carries an edited cell to the engine. The table signals itemChanged for the code's own
 * writes too, so refreshing_ is set around them and commit ignores them. The engine is held as a
 * plain pointer: it must stay alive until setEngine replaces it.
 */
#include "ui/play/play_variable_table.h"

#include <QHeaderView>
#include <algorithm>

#include "core/grammar/script_vocabulary.h"
#include "core/text/cp932.h"
#include "player/engine.h"
#include "ui/play/play_host.h"
#include "ui/app/qt_text.h"

namespace velmora {
namespace {

constexpr int DataCount = 100;     // D.0 to D.99, the game's data of Dim D,DataNumber
constexpr int ShownStringLength = 60;

enum Column { NameColumn, ValueColumn };

} // namespace

PlayVariableTable::PlayVariableTable(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("変数"), QStringLiteral("値")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setAccessibleName(QStringLiteral("変数"));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    connect(this, &QTableWidget::itemChanged, this, &PlayVariableTable::commit);
}

void PlayVariableTable::setEngine(player::Engine* engine)
{
    engine_ = engine;
    rows_.clear();
    if (engine) {
        const auto& program = engine->program();
        // Negative when the script has no such variable; the table then has no D rows and the
        // others begin at row 0.
        int d = program.findVar(vocabulary::folded(vocabulary::DataVariable));
        if (d >= 0)
            for (int i = 0; i < DataCount; ++i)
                rows_.push_back(Row{d, i});
        std::vector<int> others;
        for (int v = 0; v < static_cast<int>(program.varNames.size()); ++v)
            if (v != d)
                others.push_back(v);
        // Sorts the indexes, not the names, so that each Row still points at the right entry of
        // varNames and of the engine's vars.
        std::sort(others.begin(), others.end(), [&](int a, int b) {
            return playText(program.varNames[a]).compare(playText(program.varNames[b]), Qt::CaseInsensitive) < 0;
        });
        for (int v : others)
            rows_.push_back(Row{v, 0});
    }
    refreshing_ = true;
    setRowCount(static_cast<int>(rows_.size()));
    // Without an engine rows_ is empty, so the loop body, which reads engine, does not run.
    for (int r = 0; r < rowCount(); ++r) {
        const Row& row = rows_[static_cast<std::size_t>(r)];
        QString name = playText(engine->program().varNames[row.var]);
        // Only this variable gets its element in the name: element 5 reads "D.5", the form rowOf
        // finds.
        auto* nameItem = new QTableWidgetItem(name == u"d" || name == u"D" ? u"D.%1"_qs.arg(row.element) : name);
        nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(r, NameColumn, nameItem);
        setItem(r, ValueColumn, new QTableWidgetItem);
    }
    refreshing_ = false;
    refresh();
}

// Gives an empty text for a variable or an element beyond what the engine holds at the moment, so
// a row may exist before its value does.
QString PlayVariableTable::valueText(const Row& row) const
{
    const auto& vars = engine_->state().vars;
    if (row.var >= static_cast<int>(vars.size()))
        return {};
    const player::Variable& v = vars[static_cast<std::size_t>(row.var)];
    if (static_cast<std::size_t>(row.element) >= v.size())
        return {};
    if (!v.isString)
        return QString::number(v.ints[static_cast<std::size_t>(row.element)]);
    std::string text = engine_->readString(v, static_cast<std::size_t>(row.element));
    return playText(text).left(ShownStringLength);
}

void PlayVariableTable::refresh()
{
    if (!engine_)
        return;
    refreshing_ = true;
    bool editing = state() == QAbstractItemView::EditingState;
    for (int r = 0; r < rowCount(); ++r) {
        if (editing && currentRow() == r)
            continue;
        QTableWidgetItem* cell = item(r, ValueColumn);
        QString text = valueText(rows_[static_cast<std::size_t>(r)]);
        // Writes only texts that differ, which spares the signals and repaints of unchanged rows
        // at each refresh.
        if (cell->text() != text)
            cell->setText(text);
    }
    refreshing_ = false;
}

// Compares with the shown name without regard to case, so "d.5" finds the row "D.5".
int PlayVariableTable::rowOf(const QString& name) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (item(r, NameColumn)->text().compare(name, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

void PlayVariableTable::commit(QTableWidgetItem* cell)
{
    if (refreshing_ || !engine_ || cell->column() != ValueColumn)
        return;
    const Row& row = rows_[static_cast<std::size_t>(cell->row())];
    const player::Variable& v = engine_->state().vars[static_cast<std::size_t>(row.var)];
    if (v.isString) {
        std::string bytes;
        // Text that cannot be encoded as CP932 is not written; the variable keeps its value and
        // the cell goes back to it below.
        if (encodeCp932(toU16(cell->text()), bytes))
            engine_->writeString(row.var, static_cast<std::size_t>(row.element), bytes);
    } else {
        bool ok = false;
        // Spaces around the number are accepted, so " 42 " gives 42; "12a", an empty cell or
        // 3000000000, too large for an int, leaves the variable as it was.
        int value = cell->text().trimmed().toInt(&ok);
        if (ok)
            engine_->setIntVariable(engine_->program().varNames[row.var], row.element, value);
    }
    refreshing_ = true;
    cell->setText(valueText(row));   // what the engine holds now, also after a refused entry
    refreshing_ = false;
}

} // namespace velmora
