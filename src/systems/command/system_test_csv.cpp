#include "system_test_csv.h"

#include "files/csv_table.h"
#include "systems/chance_verdict.h"

#include <vector>

namespace systems {

std::string systemTestCsv(std::span<const TestedSystem> systems, std::size_t permanences, std::size_t spins) {
    std::vector<analysis::StatisticsTable> tables;
    tables.push_back(testContext(permanences, spins, systems.size()));
    tables.push_back(resultTable(systems));
    const std::string note = selectionNote(static_cast<int>(systems.size()));
    if (!note.empty()) {
        analysis::StatisticsTable noteTable;
        noteTable.rows.push_back({analysis::TableCell::label(note)});
        tables.push_back(std::move(noteTable));
    }
    for (const TestedSystem& tested : systems) {
        analysis::StatisticsTable title;
        title.rows.push_back(
            {analysis::TableCell::label("System"), analysis::TableCell::label(tested.system.name)});
        tables.push_back(std::move(title));
        tables.push_back(dayTable(tested));
    }
    return files::csvBytes(tables);
}

} // namespace systems
