#pragma once

#include "files/permanence_commands.h"
#include "files/permanence_reader.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// Answers the file dialog from a queue set in advance; with an empty queue it
// reports a cancel with no file title. Records every request.
class ScriptedFileDialog : public files::FileDialogService {
public:
    struct Request {
        files::DialogMode mode;
        std::string title;
        std::string filter;
        int flags;
    };

    files::DialogChoice show(files::DialogMode mode, const std::string& title, const std::string& filter,
                             int flags) override {
        requests.push_back({mode, title, filter, flags});
        if (answers.empty())
            return {};
        files::DialogChoice answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Several files: the next of `severalAnswers`, else the one of show().
    std::vector<files::DialogChoice> showSeveral(const std::string& title,
                                                 const std::string& filter) override {
        if (severalAnswers.empty())
            return FileDialogService::showSeveral(title, filter);
        requests.push_back({files::DialogMode::Open, title, filter, 0});
        std::vector<files::DialogChoice> answer = severalAnswers.front();
        severalAnswers.pop_front();
        return answer;
    }
    // A folder: the next of `folderAnswers`, else cancelled.
    std::filesystem::path chooseFolder(const std::string& title) override {
        requests.push_back({files::DialogMode::Open, title, {}, 0});
        if (folderAnswers.empty())
            return {};
        std::filesystem::path answer = folderAnswers.front();
        folderAnswers.pop_front();
        return answer;
    }

    std::vector<Request> requests;
    std::deque<files::DialogChoice> answers;
    std::deque<std::vector<files::DialogChoice>> severalAnswers;
    std::deque<std::filesystem::path> folderAnswers;
};

// Reads the file at once on the calling thread, or answers that the user
// cancelled the reading. Records every path asked for.
class DirectReading : public files::PermanenceFileReading {
public:
    std::optional<files::ReadResult> read(const std::filesystem::path& path) override {
        paths.push_back(path);
        if (userCancels)
            return std::nullopt;
        return files::readPermanenceFile(path);
    }

    bool userCancels = false;
    std::vector<std::filesystem::path> paths;
};

class FixedDate : public files::DateSource {
public:
    std::string shortDate() override {
        ++asked;
        return text;
    }

    std::string text = "15.12.2024";
    int asked = 0;
};

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const std::filesystem::path candidate = base / ("zintu-files-" + std::to_string(random()));
            std::error_code ec;
            if (std::filesystem::create_directory(candidate, ec))
                m_path = candidate;
        }
        if (m_path.empty())
            ADD_FAILURE() << "cannot create a temporary folder";
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

    // The names of everything in the folder.
    std::set<std::string> names() const {
        std::set<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            result.insert(entry.path().filename().string());
        return result;
    }

private:
    std::filesystem::path m_path;
};

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace testing_support
