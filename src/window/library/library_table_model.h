#pragma once

// The permanences of the library as a table: one row per entry, its columns
// Nr. (the number "zintu export" takes), Casino, Tisch, Datum, Rad, Würfe,
// Nullen, Quelldatei, Importiert am. Under
// kSortRole each cell gives what it sorts by: numbers as numbers, dates as
// "YYYY-MM-DD".

#include "files/library/permanence_library.h"

#include <QAbstractTableModel>

#include <vector>

namespace window {

class LibraryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole;
    enum Column { Number, Casino, Table, Date, Wheel, Spins, Zeros, SourceFile, ImportDate, ColumnCount };

    explicit LibraryTableModel(QObject* parent = nullptr);

    // Shows these entries in place of those shown.
    void setEntries(std::vector<files::LibraryEntry> entries);
    const std::vector<files::LibraryEntry>& entries() const { return m_entries; }
    const files::LibraryEntry& entry(int row) const { return m_entries[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<files::LibraryEntry> m_entries;
};

// "ohne Null", "europäisch", "amerikanisch".
QString wheelName(files::Wheel wheel);
// "2026-12-17" as "17.12.2026"; any other text as it is.
QString germanDate(const std::string& isoDate);

} // namespace window
