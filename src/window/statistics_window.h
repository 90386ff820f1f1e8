#pragma once

#include "statistics_export.h"

#include <QWidget>

class QTableView;

namespace window {

class StatisticsTableModel;
class SurplusChart;

// The window "Statistik" beside the main window, not modal: the table of the
// 36 numbers (sortable by any column), the table of the even chances with
// their series, the chart of the surplus curves, and the exports of the
// three. It only reads the statistics; refresh() shows their present state.
class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    StatisticsWindow(const analysis::Statistics& statistics, StatisticsExport exporter,
                     QWidget* parent = nullptr);

    void refresh();

    QTableView* numberView() const { return m_numberView; }
    QTableView* chanceView() const { return m_chanceView; }
    SurplusChart* chart() const { return m_chart; }

private:
    StatisticsExport m_export;
    StatisticsTableModel* m_numbers;
    StatisticsTableModel* m_chances;
    QTableView* m_numberView;
    QTableView* m_chanceView;
    SurplusChart* m_chart;
};

} // namespace window
