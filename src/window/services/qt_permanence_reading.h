#pragma once

#include "analysis/diagnostics.h"
#include "files/byte_sources.h"
#include "files/permanence_commands.h"

#include <filesystem>
#include <functional>
#include <memory>

class QWidget;

namespace window {

// Reads a permanence file off the window's thread, so that the window keeps
// drawing however large the file is. A read that takes longer than a moment
// shows a window-modal progress dialog (bytes read of the file's size) whose
// "Abbrechen" stops it; a stopped read counts as cancelled by the user. The
// diagnostics note each read's start, size and end, or that it was cancelled
// (progress), and a file that cannot be opened (failure).
class QtPermanenceReading : public files::PermanenceFileReading {
public:
    // Opens a file for reading; null when it cannot be read (not a regular
    // file, or no access). Tests hand in slow or endless sources.
    using Opener = std::function<std::unique_ptr<files::FileByteSource>(const std::filesystem::path&)>;

    // The dialog appears once a read has taken this long, or earlier when
    // its progress so far says it will take longer; a quick read shows none.
    static constexpr int kShowDialogAfterMs = 400;

    explicit QtPermanenceReading(analysis::Diagnostics& diagnostics = analysis::noDiagnostics());
    explicit QtPermanenceReading(Opener open, analysis::Diagnostics& diagnostics = analysis::noDiagnostics());

    void setParentWidget(QWidget* parent) { m_parent = parent; }
    std::optional<files::ReadResult> read(const std::filesystem::path& path) override;

private:
    Opener m_open;
    analysis::Diagnostics& m_diagnostics;
    QWidget* m_parent = nullptr;
};

} // namespace window
