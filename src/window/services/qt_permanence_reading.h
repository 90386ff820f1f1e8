#pragma once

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
// "Abbrechen" stops it; a stopped read counts as cancelled by the user.
class QtPermanenceReading : public files::PermanenceFileReading {
public:
    // Opens a file for reading; null when it cannot be read (not a regular
    // file, or no access). Tests hand in slow or endless sources.
    using Opener = std::function<std::unique_ptr<files::FileByteSource>(const std::filesystem::path&)>;

    // The dialog appears once a read has taken this long, or earlier when
    // its progress so far says it will take longer; a quick read shows none.
    static constexpr int kShowDialogAfterMs = 400;

    QtPermanenceReading();
    explicit QtPermanenceReading(Opener open);

    void setParentWidget(QWidget* parent) { m_parent = parent; }
    std::optional<files::ReadResult> read(const std::filesystem::path& path) override;

private:
    Opener m_open;
    QWidget* m_parent = nullptr;
};

} // namespace window
