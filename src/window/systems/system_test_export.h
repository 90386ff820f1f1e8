#pragma once

// The system test's exports: the results as one CSV file
// (systems::systemTestCsv) and the bankroll chart as a PNG picture, each
// written where the player chooses through the file dialog (a name without
// an extension gets ".csv" or ".png") and the safe save; a failed save shows
// the message of a failed "Speichern". A cancelled dialog writes nothing.

#include "analysis/diagnostics.h"
#include "analysis/platform.h"
#include "files/permanence_commands.h"
#include "files/safe_file_writer.h"
#include "systems/system_tables.h"

#include <QSize>

#include <span>
#include <string>

namespace window {

inline constexpr const char* kSystemTestCsvTitle = "Systemtest als CSV speichern";

class SystemTestExport {
public:
    SystemTestExport(files::FileDialogService& dialogs, files::SafeFileWriter writer,
                     analysis::MessageBoxService& messages, analysis::Diagnostics& diagnostics)
        : m_dialogs(dialogs), m_writer(std::move(writer)), m_messages(messages), m_diagnostics(diagnostics) {}

    void saveCsv(std::span<const systems::TestedSystem> tested, std::size_t permanences,
                 std::size_t spins) const;
    // The chart of `curve` as a picture of `size`.
    void saveChart(const systems::BankrollCurve& curve, QSize size) const;

private:
    void save(const char* title, const char* filter, const std::string& bytes) const;

    files::FileDialogService& m_dialogs;
    files::SafeFileWriter m_writer;
    analysis::MessageBoxService& m_messages;
    analysis::Diagnostics& m_diagnostics;
};

} // namespace window
