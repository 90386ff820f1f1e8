#include "read_pictures.h"

#include "analysis/field_text.h"
#include "files/path_text.h"

#include <QBuffer>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

namespace window {

namespace {

std::string decimalText(float value, int decimals) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

// The index's lines, without a torn last one.
std::vector<std::string> indexLines(const std::filesystem::path& index) {
    std::vector<std::string> lines;
    std::ifstream in(index, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof())
            break; // no line end: written only in part
        lines.push_back(line);
    }
    return lines;
}

// Whether the file's last line lacks its end, as a crash while writing
// leaves it.
bool endsTorn(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0)
        return false;
    in.seekg(-1, std::ios::end);
    return in.get() != '\n';
}

std::optional<SeenRead> readOfLine(const std::filesystem::path& folder, const std::string& line) {
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() != 5 || fields[3].empty() || fields[3].find_first_of("/\\") != std::string::npos)
        return std::nullopt;
    std::optional<std::string> table = analysis::unescaped(fields[4]);
    if (!table)
        return std::nullopt;
    SeenRead read;
    read.table = std::move(*table);
    read.stamp = fields[0];
    const auto number = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), read.number);
    const auto confidence =
        std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), read.confidence);
    if (number.ec != std::errc() || confidence.ec != std::errc())
        return std::nullopt;
    read.picture = folder / files::pathOfUtf8(fields[3]);
    return read;
}

} // namespace

QImage imageOf(const analysis::Image& image) {
    if (image.empty() || image.bgrx.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return {};
    // The capture's byte order is QImage's 32-bit layout on a little-endian
    // machine; the unused byte is made opaque.
    QImage out(image.width, image.height, QImage::Format_RGB32);
    for (int row = 0; row < image.height; ++row) {
        const std::uint8_t* from = image.bgrx.data() + static_cast<std::size_t>(row) * image.width * 4;
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(row));
        for (int x = 0; x < image.width; ++x)
            to[x] = qRgb(from[x * 4 + 2], from[x * 4 + 1], from[x * 4]);
    }
    return out;
}

analysis::Image captureOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    analysis::Image out{rgb.width(), rgb.height(),
                        std::vector<std::uint8_t>(static_cast<std::size_t>(rgb.width()) * rgb.height() * 4)};
    for (int row = 0; row < rgb.height(); ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
        std::uint8_t* to = out.bgrx.data() + static_cast<std::size_t>(row) * rgb.width() * 4;
        for (int x = 0; x < rgb.width(); ++x) {
            to[x * 4] = static_cast<std::uint8_t>(qBlue(from[x]));
            to[x * 4 + 1] = static_cast<std::uint8_t>(qGreen(from[x]));
            to[x * 4 + 2] = static_cast<std::uint8_t>(qRed(from[x]));
        }
    }
    return out;
}

ReadPictureFolder::ReadPictureFolder(std::optional<std::filesystem::path> dataFolder,
                                     std::function<std::string()> stamp, analysis::Diagnostics& diagnostics,
                                     files::SafeFileWriter writer)
    : m_folder(dataFolder ? std::optional(*dataFolder / "gelesen") : std::nullopt), m_stamp(std::move(stamp)),
      m_diagnostics(diagnostics), m_writer(std::move(writer)) {}

std::string ReadPictureFolder::keep(const analysis::Image& picture, int number, float confidence,
                                    const std::string& table) {
    if (!m_folder)
        return {};
    try {
        std::error_code error;
        std::filesystem::create_directories(*m_folder, error);
        if (error) {
            m_diagnostics.failure(analysis::DiagnosticTopic::Reader, "read picture not kept: the folder " +
                                                                         files::utf8TextOf(*m_folder) + ": " +
                                                                         error.message());
            return {};
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        imageOf(picture).save(&buffer, "PNG");

        const std::string stamp = m_stamp();
        const std::string base = stamp + "-" + std::to_string(number);
        std::vector<std::filesystem::path> names{*m_folder / files::pathOfUtf8(base + ".png")};
        for (int other = 2; other <= 9; ++other)
            names.push_back(*m_folder / files::pathOfUtf8(base + "-" + std::to_string(other) + ".png"));
        const std::optional<std::filesystem::path> written =
            m_writer.writeNew(names, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
        if (!written) {
            m_diagnostics.failure(analysis::DiagnosticTopic::Reader,
                                  "read picture not kept: " + files::utf8TextOf(names.front()) +
                                      " could not be written (the disk full, or the folder read-only?)");
            return {};
        }
        const std::string name = files::utf8TextOf(written->filename());
        {
            const std::filesystem::path indexPath = *m_folder / kSeenReadsIndex;
            const bool torn = endsTorn(indexPath);
            std::ofstream index(indexPath, std::ios::binary | std::ios::app);
            if (torn)
                index << '\n';
            std::string tableField;
            analysis::appendEscaped(tableField, table);
            index << stamp << '\t' << number << '\t' << decimalText(confidence, 3) << '\t' << name << '\t'
                  << tableField << '\n';
            index.flush();
            if (!index)
                m_diagnostics.failure(analysis::DiagnosticTopic::Reader,
                                      "read picture not listed in " +
                                          files::utf8TextOf(*m_folder / kSeenReadsIndex));
        }
        forgetOldest();
        return name;
    } catch (const std::exception& exception) {
        // Memory running out: the read goes on without its picture.
        m_diagnostics.failure(analysis::DiagnosticTopic::Reader,
                              std::string("read picture not kept: ") + exception.what());
        return {};
    }
}

void ReadPictureFolder::forgetOldest() {
    const std::filesystem::path index = *m_folder / kSeenReadsIndex;
    std::vector<std::string> lines = indexLines(index);
    if (lines.size() <= kMostKeptPictures)
        return;
    const std::size_t gone = lines.size() - kMostKeptPictures;
    std::string kept;
    for (std::size_t at = gone; at < lines.size(); ++at)
        kept += lines[at] + '\n';
    std::string systemText;
    if (const std::optional<files::SaveError> error = m_writer.write(index, kept, &systemText)) {
        m_diagnostics.failure(analysis::DiagnosticTopic::Reader,
                              "old read pictures not forgotten: " +
                                  files::saveFailureText(index, *error, systemText));
        return;
    }
    // The pictures only once the list no longer names them.
    for (std::size_t at = 0; at < gone; ++at) {
        if (const std::optional<SeenRead> read = readOfLine(*m_folder, lines[at])) {
            std::error_code ignored;
            std::filesystem::remove(read->picture, ignored);
        }
    }
}

std::vector<SeenRead> seenReads(const std::filesystem::path& folder) {
    std::vector<SeenRead> reads;
    for (const std::string& line : indexLines(folder / kSeenReadsIndex)) {
        if (std::optional<SeenRead> read = readOfLine(folder, line))
            reads.push_back(std::move(*read));
    }
    std::reverse(reads.begin(), reads.end());
    return reads;
}

std::string readTimeText(const std::string& stamp) {
    // yyyy-MM-dd-HHmmss
    const bool fits = stamp.size() == 17 && stamp[4] == '-' && stamp[7] == '-' && stamp[10] == '-';
    if (!fits)
        return stamp;
    return stamp.substr(8, 2) + "." + stamp.substr(5, 2) + "." + stamp.substr(0, 4) + " " +
           stamp.substr(11, 2) + ":" + stamp.substr(13, 2) + ":" + stamp.substr(15, 2);
}

std::string confidenceText(float confidence) {
    std::string text = decimalText(std::clamp(confidence, 0.0f, 1.0f) * 100, 1);
    std::replace(text.begin(), text.end(), '.', ',');
    return text + " %";
}

} // namespace window
