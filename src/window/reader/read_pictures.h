#pragma once

// The pictures of the reads a taught reader committed, kept in the folder
// "gelesen" of the data folder as small PNG files with a list of them, so
// that the player can check later what the reader saw.

#include "analysis/diagnostics.h"
#include "files/safe_file_writer.h"
#include "sources/profile_reader.h"

#include <QImage>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace window {

// The list of the kept pictures in their folder, one line a read, oldest
// first: date-time stamp, number, confidence (0 to 1, a decimal point), the
// picture's file name and the table's name (escaped as the journal escapes
// a text), separated by tabs.
inline constexpr const char* kSeenReadsIndex = "gelesen.txt";
// The most pictures kept; the oldest go first.
inline constexpr std::size_t kMostKeptPictures = 500;

// A capture as a picture to show or save.
QImage imageOf(const analysis::Image& image);
// A picture as the capture gives one: what imageOf() made is given back
// byte for byte.
analysis::Image captureOf(const QImage& image);

class ReadPictureFolder : public sources::ReadPictureKeeper {
public:
    // Keeps in <dataFolder>/gelesen; keeps nothing without a data folder.
    // `stamp` gives the date and time now as a part of a file name
    // (fileNameStamp()).
    ReadPictureFolder(std::optional<std::filesystem::path> dataFolder, std::function<std::string()> stamp,
                      analysis::Diagnostics& diagnostics = analysis::noDiagnostics(),
                      files::SafeFileWriter writer = {});

    // Writes the picture as "<stamp>-<number>.png" (with "-2", "-3", ...
    // when that name is taken), adds its line to the list and deletes the
    // pictures beyond the last kMostKeptPictures. The file name; empty, with
    // the failure noted, when the picture could not be written.
    std::string keep(const analysis::Image& picture, int number, float confidence,
                     const std::string& table) override;

    std::optional<std::filesystem::path> folder() const { return m_folder; }

private:
    void forgetOldest();

    std::optional<std::filesystem::path> m_folder;
    std::function<std::string()> m_stamp;
    analysis::Diagnostics& m_diagnostics;
    files::SafeFileWriter m_writer;
};

// One read of the list.
struct SeenRead {
    std::string stamp; // "2026-12-17-181203"
    int number = 0;
    float confidence = 0;
    std::filesystem::path picture;
    // The table it was read at.
    std::string table;
};

// The reads listed in `folder`, newest first; lines that are not whole are
// left out.
std::vector<SeenRead> seenReads(const std::filesystem::path& folder);

// "17.12.2026 18:12:03" for the stamp "2026-12-17-181203"; the stamp as it
// is when it is not one.
std::string readTimeText(const std::string& stamp);
// "93,5 %" for 0.935.
std::string confidenceText(float confidence);

} // namespace window
