#pragma once

// The library's table sorted by any column and filtered by casino, table and
// the days played, as files::matches reads a LibraryFilter.

#include "files/library/permanence_library.h"
#include "library_table_model.h"

#include <QSortFilterProxyModel>

#include <cstdint>
#include <vector>

namespace window {

class LibraryFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit LibraryFilterModel(LibraryTableModel* entries, QObject* parent = nullptr);

    void setFilter(files::LibraryFilter filter);
    const files::LibraryFilter& filter() const { return m_filter; }

    // The entry shown in this row.
    const files::LibraryEntry& entryAt(int row) const;
    // The entries shown, in the order shown.
    std::vector<files::LibraryEntry> shownEntries() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    LibraryTableModel* m_entries;
    files::LibraryFilter m_filter;
};

} // namespace window
