#include "statistics_export.h"

#include "analysis/messages.h"
#include "analysis/statistics_tables.h"
#include "files/csv_table.h"
#include "surplus_chart.h"

#include <QBuffer>

namespace window {

std::string numberTableCsv(const analysis::Statistics& statistics, int rotationLength) {
    return files::csvBytes({analysis::exportContext(statistics, rotationLength),
                            analysis::numberTable(statistics),
                            analysis::chiSquaredTable(analysis::numberChiSquaredTest(statistics))});
}

std::string chanceTablesCsv(const analysis::Statistics& statistics, int rotationLength) {
    return files::csvBytes({analysis::exportContext(statistics, rotationLength),
                            analysis::chanceTable(statistics), analysis::surplusTable(statistics)});
}

void StatisticsExport::saveNumberTable() {
    save(kNumberExportTitle, kCsvFilter, numberTableCsv(m_statistics, m_state.rotationLength));
}

void StatisticsExport::saveChanceTable() {
    save(kChanceExportTitle, kCsvFilter, chanceTablesCsv(m_statistics, m_state.rotationLength));
}

void StatisticsExport::saveChart(QSize size) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    surplusChartImage(m_statistics, size, rotationFull(m_state)).save(&buffer, "PNG");
    save(kChartExportTitle, kPngFilter, png.toStdString());
}

void StatisticsExport::save(const char* title, const char* filter, const std::string& bytes) {
    const files::DialogChoice choice = m_dialogs.show(files::DialogMode::Save, title, filter,
                                                      files::kDialogFlags | files::kDialogAddsExtension);
    if (choice.cancelled())
        return;
    std::string systemText;
    if (const std::optional<files::SaveError> error = m_writer.write(choice.path, bytes, &systemText)) {
        m_diagnostics.failure(analysis::DiagnosticTopic::Save,
                              files::saveFailureText(choice.path, *error, systemText));
        analysis::showError(m_messages, files::kSaveFailedText);
    }
}

} // namespace window
