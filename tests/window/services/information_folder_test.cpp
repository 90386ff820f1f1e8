// Where the program finds info.txt: beside itself in the build tree, in
// share/zintu when installed.
#include "window/services/information_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Makes the parent folders first, because opening a QFile for writing does not create them. A
// failed ASSERT_TRUE leaves only this helper, so the calling test still runs on.
void makeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST(InformationFolder, IsBesideTheProgramOrInTheInstalledDataFolder) {
    struct Case {
        const char* layout;
        QStringList files; // under the root
        QString expected;  // under the root
    };
    // In the last case makeFile turns info.txt into a folder holding x, in both places, so the
    // answer is bin as with no files.
    const Case cases[] = {
        {"build tree", {"bin/info.txt"}, "bin"},
        {"installed", {"share/zintu/info.txt"}, "share/zintu"},
        {"both: the one beside wins", {"bin/info.txt", "share/zintu/info.txt"}, "bin"},
        {"none: beside the program", {}, "bin"},
        {"a folder named info.txt is no file", {"bin/info.txt/x", "share/zintu/info.txt/x"}, "bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // A new root per case, deleted with its scope, keeps one case's files out of the next.
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        for (const QString& file : c.files)
            makeFile(root.filePath(file));
        EXPECT_EQ(window::informationFolder(root.filePath(QStringLiteral("bin"))), root.filePath(c.expected));
        // The comparison is textual, so "bin/" must yield "bin" without the slash.
        EXPECT_EQ(window::informationFolder(root.filePath(QStringLiteral("bin/"))), root.filePath(c.expected))
            << "the program's folder given with a trailing slash";
    }
}
