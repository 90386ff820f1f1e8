// File names that are not UTF-8 (a Latin-1 byte, as old archives have) on
// the command line of a POSIX system: the bytes of argv reach the file as
// they are, through "zintu import", "zintu export" and "zintu systemtest".
#include "window/argument_text.h"
#include "window/command_line.h"
#include "window/console.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed at the end.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "zintu-argv-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        m_path = pattern;
    }
    ~Folder() { fs::remove_all(m_path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // The path of `name` in the folder, as bytes.
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The command line as main() gets it, read as main() reads it.
window::CommandLineAnswer run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "zintu");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return window::readCommandLine(window::programArguments(static_cast<int>(arguments.size()), argv.data()));
}

} // namespace

TEST(CommandLineBytes, NamesThatAreNotUtf8ReachTheirFiles) {
    const Folder folder;
    const std::string library = folder / "Bibliothek \xE9t\xE9";
    const std::string list = folder / "Caf\xE9 1.txt";
    writeFile(list, "3\n17\n22\n");

    window::CommandLineAnswer answer = run({"import", "--library", library, list});
    EXPECT_EQ(answer.exitCode, 0) << answer.errors.toStdString();
    EXPECT_TRUE(fs::exists(library + "/permanenzen.index"));

    const std::string csv = folder / "Ausgabe \xFC.csv";
    answer = run({"export", "--library=" + library, "--csv", "alle", csv});
    EXPECT_EQ(answer.exitCode, 0) << answer.errors.toStdString();
    EXPECT_NE(bytesOf(csv).find(";3\r\n"), std::string::npos);

    const std::string system = folder / "Rot \xE4.zintu-system";
    writeFile(system, "Zintu-System 1\nname=Immer Rot\nline=red-black fixed red\n");
    const std::string result = folder / "Ergebnis \xE4.csv";
    answer = run({"systemtest", "--system", system, "--csv", result, list});
    EXPECT_EQ(answer.exitCode, 0) << answer.errors.toStdString();
    EXPECT_TRUE(fs::exists(result));
    answer = run({"systemtest", "--system=" + system, "--library", library});
    EXPECT_EQ(answer.exitCode, 0) << answer.errors.toStdString();
}

// Every argument comes back as the bytes it was: UTF-8 as text, anything
// else byte for byte, also where a byte looks like the start of UTF-8.
TEST(CommandLineBytes, EveryArgumentKeepsItsBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        QString text; // as the program shows it, where it is text
    };
    const Case cases[] = {
        {"plain", "liste.txt", "liste.txt"},
        {"UTF-8", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2", QString::fromUtf8("Café € 🎲")},
        {"a Latin-1 byte", "Caf\xE9.txt", {}},
        {"a sequence cut short", "a\xC3", {}},
        {"a byte that follows nothing", "a\x80z", {}},
        {"an overlong slash", "\xC0\xAF", {}},
        {"a surrogate in UTF-8", "\xED\xB3\xA9", {}},
        {"beyond Unicode", "\xF4\x90\x80\x80", {}},
        {"every high byte",
         [] {
             std::string all;
             for (int byte = 0x80; byte <= 0xFF; ++byte)
                 all.push_back(static_cast<char>(byte));
             return all;
         }(),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = window::textOfArgumentBytes(c.bytes);
        if (!c.text.isNull()) {
            EXPECT_EQ(text.toStdString(), c.text.toStdString());
        }
        EXPECT_EQ(window::bytesOfArgumentText(text), c.bytes);
        EXPECT_EQ(window::pathOfArgument(text).native(), c.bytes);
    }
}
