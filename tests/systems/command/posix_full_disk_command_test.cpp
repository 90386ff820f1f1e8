// The command lines on a real full disk: what they could not write is named
// with its cause, as the window's saves name it.
#include "files/library/library_commands.h"
#include "files/library/permanence_library.h"
#include "full_disk.h"
#include "library_fixture.h"
#include "systems/command/system_test_command.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using testing_support::onAFullDisk;
using testing_support::somePermanence;
using testing_support::TempFolder;
using testing_support::writeBytes;

const std::string kDiskFull = "Der Datentr\u00E4ger ist voll.";

} // namespace

TEST(CommandsOnAFullDisk, SayThatTheDiskIsFull) {
    TempFolder folder;
    {
        files::PermanenceLibrary library(folder / "bib");
        ASSERT_TRUE(library.add({somePermanence("Hamburg", "1", "2024-01-05", 300)}));
    }
    writeBytes(folder / "rot.zintu-system", "Zintu-System 1\nname=Immer Rot\nline=red-black fixed red\n");
    std::string spins;
    for (int i = 0; i < 300; ++i)
        spins += std::to_string(i % 37) + "\n";
    writeBytes(folder / "tag.txt", spins);
    fs::create_directory(folder / "voll");

    const bool ran = onAFullDisk(folder / "voll", [&] {
        for (const files::ExportKind kind : {files::ExportKind::Csv, files::ExportKind::PermanenceFiles}) {
            files::ExportCommand command;
            command.library = folder / "bib";
            command.kind = kind;
            command.selection = "alle";
            command.target = folder / "voll" / "aus.txt";
            command.today = "03.01.2027";
            const files::CommandResult result = files::runExport(command);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_NE(result.errors.find(kDiskFull), std::string::npos) << result.errors;
        }

        systems::SystemTestCommand command;
        command.systems = {folder / "rot.zintu-system"};
        command.files = {folder / "tag.txt"};
        command.csv = folder / "voll" / "ergebnis.csv";
        const files::CommandResult result = systems::runSystemTest(command);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.errors.find(kDiskFull), std::string::npos) << result.errors;
        EXPECT_FALSE(fs::exists(folder / "voll" / "ergebnis.csv"));
    });
    if (!ran)
        GTEST_SKIP() << "no file system of its own to fill (needs root and mount namespaces)";
}
