#include "library_table_model.h"

#include <QDate>

namespace window {

QString wheelName(files::Wheel wheel) {
    switch (wheel) {
    case files::Wheel::WithoutZero:
        return QStringLiteral("ohne Null");
    case files::Wheel::SingleZero:
        return QStringLiteral("europäisch");
    case files::Wheel::DoubleZero:
        return QStringLiteral("amerikanisch");
    }
    return {};
}

QString germanDate(const std::string& isoDate) {
    const QString text = QString::fromStdString(isoDate);
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : text;
}

LibraryTableModel::LibraryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void LibraryTableModel::setEntries(std::vector<files::LibraryEntry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int LibraryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int LibraryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LibraryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const files::LibraryEntry& shown = entry(index.row());
    const files::PermanenceInfo& info = shown.info;
    const bool sorting = role == kSortRole;
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() == Number || index.column() == Spins || index.column() == Zeros;
        return static_cast<int>((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && !sorting)
        return {};
    switch (static_cast<Column>(index.column())) {
    case Number:
        return static_cast<qulonglong>(shown.id);
    case Casino:
        return QString::fromStdString(info.casino);
    case Table:
        return QString::fromStdString(info.table);
    case Date:
        return sorting ? QString::fromStdString(info.date) : germanDate(info.date);
    case Wheel:
        return sorting ? QVariant(static_cast<int>(info.wheel)) : QVariant(wheelName(info.wheel));
    case Spins:
        return static_cast<qulonglong>(shown.spinCount);
    case Zeros:
        return static_cast<qulonglong>(shown.zeroCount);
    case SourceFile:
        return QString::fromStdString(info.sourceFile);
    case ImportDate:
        return sorting ? QString::fromStdString(info.importDate) : germanDate(info.importDate);
    case ColumnCount:
        break;
    }
    return {};
}

QVariant LibraryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const kHeadings[ColumnCount] = {"Nr.",   "Casino", "Tisch",      "Datum",        "Rad",
                                                       "Würfe", "Nullen", "Quelldatei", "Importiert am"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(kHeadings[section]);
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == Number)
        return QStringLiteral("Die Nummer der Permanenz in der Bibliothek, wie „zintu export“ sie nimmt.");
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace window
