#include "statistics_export.h"

#include "analysis/messages.h"
#include "analysis/statistics_tables.h"
#include "files/csv_table.h"
#include "surplus_chart.h"

#include <QBuffer>

namespace window {

void StatisticsExport::saveNumberTable() {
    save(kNumberExportTitle, kCsvFilter, files::csvBytes(analysis::numberTable(m_statistics)));
}

void StatisticsExport::saveChanceTable() {
    save(kChanceExportTitle, kCsvFilter, files::csvBytes(analysis::chanceTable(m_statistics)));
}

void StatisticsExport::saveChart(QSize size) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    surplusChartImage(m_statistics, size).save(&buffer, "PNG");
    save(kChartExportTitle, kPngFilter, png.toStdString());
}

void StatisticsExport::save(const char* title, const char* filter, const std::string& bytes) {
    const files::DialogChoice choice =
        m_dialogs.show(files::DialogMode::Save, title, filter, files::kDialogFlags);
    if (choice.cancelled())
        return;
    if (m_writer.write(choice.path, bytes))
        analysis::showError(m_messages, files::kSaveFailedText);
}

} // namespace window
