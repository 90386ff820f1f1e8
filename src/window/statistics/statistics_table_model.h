#pragma once

#include "analysis/statistics_tables.h"

#include <QAbstractTableModel>

#include <functional>

class QTableView;

namespace window {

// A statistics table of the core for a QTableView: the cells' texts, numbers
// right-aligned, each column's definition as its heading's tooltip, and
// under kSortRole the value to sort by, so that 10 sorts
// after 9 and an empty cell before every number.
class StatisticsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole;

    // `makeTable` gives the table as the statistics are now; its rows and
    // columns stay the same from call to call.
    explicit StatisticsTableModel(std::function<analysis::StatisticsTable()> makeTable,
                                  QObject* parent = nullptr);

    // Takes the table again and tells the views that every cell changed.
    void refresh();
    // Takes the table again, whose rows and columns may be others now.
    void reset();
    const analysis::StatisticsTable& table() const { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::function<analysis::StatisticsTable()> m_makeTable;
    analysis::StatisticsTable m_table;
};

// A view for a statistics table: read-only, whole rows selected, columns that
// fit their contents and headings, and a size that asks the window for the
// room to show all of its columns (and, unless it scrolls, all of its rows).
QTableView* makeStatisticsTableView(QAbstractItemModel* model, QWidget* parent);

} // namespace window
