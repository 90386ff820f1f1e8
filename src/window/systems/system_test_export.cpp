#include "system_test_export.h"

#include "analysis/messages.h"
#include "bankroll_chart.h"
#include "systems/command/system_test_csv.h"
#include "window/statistics/statistics_export.h"

#include <QBuffer>

namespace window {

void SystemTestExport::saveCsv(std::span<const systems::TestedSystem> tested, std::size_t permanences,
                               std::size_t spins) const {
    save(kSystemTestCsvTitle, kCsvFilter, systems::systemTestCsv(tested, permanences, spins));
}

void SystemTestExport::saveChart(const systems::BankrollCurve& curve, QSize size) const {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    bankrollChartImage(curve, size).save(&buffer, "PNG");
    save(kChartExportTitle, kPngFilter, png.toStdString());
}

void SystemTestExport::save(const char* title, const char* filter, const std::string& bytes) const {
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
