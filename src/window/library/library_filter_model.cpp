#include "library_filter_model.h"

namespace window {

LibraryFilterModel::LibraryFilterModel(LibraryTableModel* entries, QObject* parent)
    : QSortFilterProxyModel(parent), m_entries(entries) {
    setSourceModel(entries);
    setSortRole(LibraryTableModel::kSortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(true);
}

void LibraryFilterModel::setFilter(files::LibraryFilter filter) {
    m_filter = std::move(filter);
    invalidateFilter();
}

const files::LibraryEntry& LibraryFilterModel::entryAt(int row) const {
    return m_entries->entry(mapToSource(index(row, 0)).row());
}

std::vector<files::LibraryEntry> LibraryFilterModel::shownEntries() const {
    std::vector<files::LibraryEntry> shown;
    for (int row = 0; row < rowCount(); ++row)
        shown.push_back(entryAt(row));
    return shown;
}

bool LibraryFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& /*sourceParent*/) const {
    return files::matches(m_entries->entry(sourceRow), m_filter);
}

} // namespace window
