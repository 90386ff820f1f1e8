// Files where Windows differs: the read-only attribute, the replacement of a
// file in one step, and device names that are no files.
#include "file_commands_fixture.h"
#include "file_test_doubles.h"
#include "files/permanence_reader.h"
#include "files/safe_file_writer.h"
#include "save_error_names.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <windows.h>

namespace fs = std::filesystem;
using files::SafeFileWriter;
using files::SaveError;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

const std::string kOldContent = "the old permanence";
// Longer than three blocks, so that a write done block by block has a second block that can fail.
// It also differs from the old content in length, so a partly replaced file would not pass for
// either.
const std::string kNewContent(3 * SafeFileWriter::kBlockSize + 100, 'n');

// INVALID_FILE_ATTRIBUTES has every bit set, the read-only bit included. Without the first test a
// missing file would count as read-only.
bool readOnly(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Starts from the present attributes so that the others survive: 0x21 (archive and read-only)
// becomes 0x20 when switched off, not 0.
void setReadOnly(const fs::path& path, bool on) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path;
    const DWORD changed = on ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~FILE_ATTRIBUTE_READONLY;
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), changed)) << path;
}

// Names only, in a set, because the order of a directory listing is not specified. A temporary
// file left behind shows up as an extra name. The iterator throws when the folder does not exist,
// so callers must make sure that it does.
std::set<fs::path> entries(const fs::path& folder) {
    std::set<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

} // namespace

TEST(Win32SafeSave, ReplacesOrRefusesInOneStepAndLeavesNoTemporaryFile) {
    struct Case {
        std::string name;
        fs::path file;       // in a subfolder "Permanenzen" unless `missingFolder`
        bool existing;       // the file is there with the old content before the save
        bool readOnlyTarget; // ... and read-only
        bool missingFolder;  // the subfolder is not there
        // Empty when the save must succeed.
        std::optional<SaveError> error;
    };
    const Case cases[] = {
        {"new file", "perm.txt", false, false, false, std::nullopt},
        {"new file, a name with umlauts and blanks", u8"Würfe für Übung ß.txt", false, false, false,
         std::nullopt},
        {"replaced file", "perm.txt", true, false, false, std::nullopt},
        {"replaced file, a name with umlauts and blanks", u8"Würfe für Übung ß.txt", true, false, false,
         std::nullopt},
        {"read-only target", "perm.txt", true, true, false, SaveError::TargetNotWritable},
        {"missing folder", "perm.txt", false, false, true, SaveError::FolderNotWritable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, since the same file names come up again and would otherwise
        // already exist.
        TempFolder folder;
        const fs::path inside = folder / "Permanenzen";
        if (!c.missingFolder)
            fs::create_directory(inside);
        const fs::path target = inside / c.file;
        if (c.existing)
            writeBytes(target, kOldContent);
        if (c.readOnlyTarget)
            setReadOnly(target, true);
        // Taken after the target is set up and before the save, so a refused save can be compared
        // with exactly this state. A missing folder cannot be listed and stands as the empty set.
        const std::set<fs::path> before = c.missingFolder ? std::set<fs::path>{} : entries(inside);

        EXPECT_EQ(SafeFileWriter().write(target, kNewContent), c.error);

        // The save must fail without creating the folder on its own.
        if (c.missingFolder) {
            EXPECT_FALSE(fs::exists(inside));
        } else if (c.error) {
            EXPECT_EQ(entries(inside), before) << "nothing added, nothing removed";
        } else {
            EXPECT_EQ(entries(inside), std::set<fs::path>{c.file}) << "the file alone";
        }
        // Left out only when a save to a file that was not there is refused, as then there is
        // nothing to read. A refused save must leave the old bytes, a successful one the new bytes
        // in full.
        if (c.existing || !c.error) {
            EXPECT_EQ(readBytes(target), c.error ? kOldContent : kNewContent);
        }
        if (c.readOnlyTarget) {
            EXPECT_TRUE(readOnly(target)) << "still read-only";
            setReadOnly(target, false); // so that the folder can be removed
        }
    }
}

TEST(Win32SafeSave, AFailedWriteKeepsTheReplacedFileWhole) {
    TempFolder folder;
    const fs::path target = folder / u8"Würfe.txt";
    writeBytes(target, kOldContent);
    int blocks = 0;
    // Takes the place of the block write: the first block really reaches the file, the second
    // reports failure. The save thus breaks off with data already written, and the target must
    // still hold its old content, with no other file beside it.
    const SafeFileWriter failing([&blocks](std::FILE* file, std::string_view block) {
        if (++blocks == 2)
            return false;
        return std::fwrite(block.data(), 1, block.size(), file) == block.size();
    });

    EXPECT_EQ(failing.write(target, kNewContent), SaveError::WriteFailed);
    EXPECT_EQ(readBytes(target), kOldContent);
    EXPECT_EQ(entries(folder.path()), std::set<fs::path>{u8"Würfe.txt"});
}

// The same refusal as in the table above, but through the save command, from the dialog's answer
// to the message the player sees.
TEST(Win32SafeSave, AReadOnlyTargetShowsTheSavingMessageAndStaysAsItWas) {
    testing_support::FileCommands f;
    const fs::path target = f.folder / u8"Alte Würfe.txt";
    writeBytes(target, kOldContent);
    setReadOnly(target, true);
    f.applyRotation("5");
    f.enter({17, 5, 32});
    // Set beforehand so that a failed save which still changed the label to the new name would be
    // noticed.
    f.form.fileNameLabel.setText("earlier.txt");
    f.dialog.answers.push_back({target, "Alte Würfe.txt"});
    f.commands.savePermanence();

    // ASSERT rather than EXPECT, because the next line reads the first message and there must be
    // one.
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0], testing_support::kSaveFailedMessage);
    EXPECT_EQ(f.form.fileNameLabel.text(), "earlier.txt");
    EXPECT_EQ(readBytes(target), kOldContent);
    EXPECT_TRUE(readOnly(target));
    EXPECT_EQ(entries(f.folder.path()), std::set<fs::path>{u8"Alte Würfe.txt"});
    // Only now, since the checks above need the attribute; the folder could not be removed with a
    // read-only file in it.
    setReadOnly(target, false);
}

TEST(Win32PermanenceReader, DeviceNamesAndFoldersAreUnusableAtOnce) {
    // "CON" in any folder is the console: reading it would wait for typing.
    TempFolder folder;
    // A folder whose name looks like a text file, so that the name alone does not give it away.
    fs::create_directory(folder / "Ordner.txt");
    // The device name is tried bare, inside an ordinary folder and with an extension.
    for (const fs::path& path :
         {fs::path("CON"), folder / "CON", folder / "NUL.txt", folder / "Ordner.txt"}) {
        SCOPED_TRACE(path);
        const files::ReadResult result = files::readPermanenceFile(path);
        EXPECT_EQ(result.status, files::ReadStatus::Unusable);
        EXPECT_FALSE(result.headerAccepted);
    }
}
