// The diagnostics in Qt's log: what a maintainer finds on the error output
// when a save fails or the last session's journal is damaged, while the user
// sees the same German messages as ever.
#include "files/path_text.h"
#include "files/session_keeping.h"
#include "window/services/qt_diagnostics.h"
#include "window/services/qt_permanence_reading.h"
#include "window_doubles.h"

#include <QLoggingCategory>
#include <QString>

#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::TempFolder;
using testing_support::WindowFixture;

namespace {

// Runs a failed save, a damaged journal and a permanence read with real diagnostics and checks
// what reaches Qt's log. A capture puts its own handler in place of Qt's; the handler appends each
// message to the list of the living capture, and the tests then pick out the lines of one
// category. A capture therefore has to exist before the action it watches. The first two tests
// also check the message shown to the user.
struct LogLine {
    std::string category;
    QtMsgType type;
    std::string message;
};

// Qt's message handler is a plain function with no object attached, so it finds the running
// capture's list through this pointer. It is null while no capture lives. Captures must not
// overlap, since the end of one sets it to null, not back to an earlier list.
std::vector<LogLine>* capturedLines = nullptr;

// The category may be null, and a std::string cannot be built from null, so an empty text takes
// its place. Nothing is passed on to the previous handler.
void captureLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (capturedLines)
        capturedLines->push_back({context.category ? context.category : "", type, message.toStdString()});
}

// Keeps every line logged while it lives, in place of the error output.
class LogCapture {
public:
    LogCapture() {
        capturedLines = &m_lines;
        m_previous = qInstallMessageHandler(captureLine);
    }
    // The old handler returns first, then the pointer is cleared, both before m_lines is
    // destroyed.
    ~LogCapture() {
        qInstallMessageHandler(m_previous);
        capturedLines = nullptr;
    }
    // A copy would put the handler back a second time, while the pointer would still name the
    // first object's list.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines of that category.
    std::vector<LogLine> of(const std::string& category) const {
        // Copies in logging order, so the result can outlive the capture.
        std::vector<LogLine> lines;
        for (const LogLine& line : m_lines) {
            if (line.category == category)
                lines.push_back(line);
        }
        return lines;
    }

private:
    std::vector<LogLine> m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST(Diagnostics, AFailedSaveLeavesAWarningNamingTheReasonAndThePath) {
    const struct {
        const char* name;
        const char* target;
        const char* reason;
    } cases[] = {
        {"a folder that does not exist", "missing/perm.txt",
         "the target's folder is missing or takes no new file"},
        {"a folder at the target", "a folder", "a folder, a named pipe or a device lies at the target"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::filesystem::create_directory(folder / "a folder");
        window::QtDiagnostics diagnostics;
        WindowFixture f(diagnostics);
        // Declared after the fixture, so what building the window logs is not captured.
        const LogCapture log;
        const std::filesystem::path target = folder / c.target;
        f.dialogs.answers.push_back({target, "perm.txt"});
        f.click(control::saveButton);

        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0],
                  testing_support::errorMessage(
                      "Ein Fehler ist aufgetreten, bitte überprüfen Sie Ihre Eingaben..  "))
            << "the user's message stays as it was";
        const std::vector<LogLine> lines = log.of("zintu.save");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].type, QtWarningMsg);
        EXPECT_NE(lines[0].message.find(c.reason), std::string::npos) << lines[0].message;
        EXPECT_NE(lines[0].message.find(files::utf8TextOf(target)), std::string::npos) << lines[0].message;
    }
}

TEST(Diagnostics, ADamagedJournalLeavesAWarningNamingTheLineAndWhatWasWrong) {
    TempFolder folder;
    testing_support::writeBytes(folder / "sitzung.journal", "Zintu-Journal 1\n"
                                                            "new-start draws=0.5\n"
                                                            "rotation text=3\n"
                                                            "spin text=9 source=somewhere\n");
    window::QtDiagnostics diagnostics;
    WindowFixture f(diagnostics);
    const LogCapture log;
    files::SessionKeeping keeping(folder.path(), f.messages, {}, diagnostics);
    f.window->keepSessionIn(keeping, "2026-12-17-093000");

    const std::vector<LogLine> lines = log.of("zintu.journal");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, QtWarningMsg);
    EXPECT_EQ(lines[0].message, "the journal \"" + files::utf8TextOf(folder / "sitzung.journal") +
                                    "\" is damaged at line 4: line not understood; 2 events read before it");
    ASSERT_FALSE(f.messages.shown.empty());
    EXPECT_NE(f.messages.shown[0].prompt.find("Das Sitzungsprotokoll ist ab Zeile 4 nicht lesbar"),
              std::string::npos);
}

// The progress of a read is info: left out unless the rules ask for it
// (QT_LOGGING_RULES="zintu.*.info=true"), as a maintainer would.
TEST(Diagnostics, AReadsProgressIsLoggedOnlyWhenAskedFor) {
    TempFolder folder;
    // The numbers 17 and 5 are the two spins expected in the log below.
    testing_support::writeBytes(folder / "perm.txt", "Spielbank Betvoyager\r\nTisch\r\nErzeugt am: 1\r\n"
                                                     "W\xFC"
                                                     "rfe:\r\n 17 \r\n 5 \r\n");
    window::QtDiagnostics diagnostics;
    window::QtPermanenceReading reading(diagnostics);
    {
        const LogCapture log;
        ASSERT_TRUE(reading.read(folder / "perm.txt").has_value());
        EXPECT_TRUE(log.of("zintu.reading").empty()) << "not by default";
    }
    QLoggingCategory::setFilterRules(QStringLiteral("zintu.*.info=true"));
    std::vector<LogLine> lines;
    {
        const LogCapture log;
        ASSERT_TRUE(reading.read(folder / "perm.txt").has_value());
        // A file that cannot be opened still gives a value here; the failure shows in the log, as
        // the third line after two from the good file.
        ASSERT_TRUE(reading.read(folder / "missing.txt").has_value());
        lines = log.of("zintu.reading");
    }
    // Filter rules hold for the whole process, so they are reset before the checks below, where a
    // failed ASSERT would leave the test early.
    QLoggingCategory::setFilterRules(QString());
    ASSERT_EQ(lines.size(), 3u);
    const std::string path = files::utf8TextOf(folder / "perm.txt");
    EXPECT_EQ(lines[0].type, QtInfoMsg);
    EXPECT_NE(lines[0].message.find("reading \"" + path + "\", "), std::string::npos) << lines[0].message;
    EXPECT_NE(lines[1].message.find(": read, 2 spins"), std::string::npos) << lines[1].message;
    EXPECT_EQ(lines[2].type, QtWarningMsg) << "a file that cannot be opened is a failure";
    EXPECT_NE(lines[2].message.find("cannot be read"), std::string::npos) << lines[2].message;
}
