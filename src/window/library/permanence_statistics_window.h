#pragma once

// "Statistik der Permanenzen": the statistics of permanences chosen in the
// library window, in the look of the statistics window: the pockets of the
// wheel and the sides of the even chances, each sortable by any column, and
// both as one CSV file.

#include "analysis/permanence_statistics.h"
#include "window/services/file_saving.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace window {

class StatisticsTableModel;

inline constexpr const char* kPermanenceExportTitle = "Statistik der Permanenzen als CSV speichern";

// The CSV file of the export: the permanences, spins and zeros, then the
// table of the pockets and the table of the sides.
std::string permanenceStatisticsCsv(const analysis::PermanenceStatistics& statistics);

// "2 Permanenzen, 400 Würfe, 12 Nullen".
QString permanenceSummary(const analysis::PermanenceStatistics& statistics);

class PermanenceStatisticsWindow : public QWidget {
    Q_OBJECT
public:
    PermanenceStatisticsWindow(analysis::PermanenceStatistics statistics, FileSaving saving,
                               QWidget* parent = nullptr);

    const analysis::PermanenceStatistics& statistics() const { return m_statistics; }
    QTableView* pocketView() const { return m_pocketView; }
    QTableView* sideView() const { return m_sideView; }
    QLabel* summaryLabel() const { return m_summary; }
    QPushButton* saveButton() const { return m_save; }

    // "Als CSV speichern …": asks for a name (".csv" added) and writes the
    // file through the safe save; a failed save shows the message of a
    // failed "Speichern".
    void saveCsv();

private:
    const analysis::PermanenceStatistics m_statistics;
    FileSaving m_saving;
    QLabel* m_summary;
    QTableView* m_pocketView;
    QTableView* m_sideView;
    QPushButton* m_save;
};

} // namespace window
