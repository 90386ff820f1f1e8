#include "statistics_table_model.h"

#include <QHeaderView>
#include <QTableView>

#include <limits>

namespace window {

StatisticsTableModel::StatisticsTableModel(std::function<analysis::StatisticsTable()> makeTable,
                                           QObject* parent)
    : QAbstractTableModel(parent), m_makeTable(std::move(makeTable)), m_table(m_makeTable()) {}

void StatisticsTableModel::refresh() {
    m_table = m_makeTable();
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void StatisticsTableModel::reset() {
    beginResetModel();
    m_table = m_makeTable();
    endResetModel();
}

int StatisticsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_table.rows.size());
}

int StatisticsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_table.headings.size());
}

QVariant StatisticsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const analysis::TableCell& cell =
        m_table.rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    using Kind = analysis::TableCell::Kind;
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(analysis::cellText(cell));
    case kSortRole:
        if (cell.kind == Kind::Text)
            return QString::fromStdString(cell.text);
        return cell.kind == Kind::Empty ? -std::numeric_limits<double>::infinity() : cell.value;
    case Qt::TextAlignmentRole:
        return static_cast<int>(cell.kind == Kind::Text ? Qt::AlignLeft | Qt::AlignVCenter
                                                        : Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant StatisticsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const auto column = static_cast<std::size_t>(section);
    if (role == Qt::DisplayRole)
        return QString::fromStdString(m_table.headings[column]);
    // As a paragraph, which the tooltip wraps.
    if (role == Qt::ToolTipRole && column < m_table.definitions.size())
        return QStringLiteral("<p>%1</p>")
            .arg(QString::fromStdString(m_table.definitions[column]).toHtmlEscaped());
    return QAbstractTableModel::headerData(section, orientation, role);
}

QTableView* makeStatisticsTableView(QAbstractItemModel* model, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return view;
}

} // namespace window
