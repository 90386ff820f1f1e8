// A system the tester takes is one its file keeps: every system free of
// systemProblem reads back from systemFileText as it was.
#include "systems/system_definition.h"
#include "systems/system_file.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace systems;

SystemDefinition named(std::string name) {
    SystemDefinition system;
    system.name = std::move(name);
    BetLine line;
    line.marsch.kind = MarschKind::FollowLast;
    system.lines.push_back(line);
    return system;
}

TEST(SystemFile, EveryNameTheTesterTakesReadsBackFromItsFile) {
    struct NameCase {
        const char* what;
        std::string name;
        bool taken;
    };
    const NameCase cases[] = {
        {"plain", "Nachsetzen mit Martingale", true},
        {"umlauts and dashes", "Ausgleich – Größe Übung", true},
        {"the longest", std::string(kLongestSystemName, 'x'), true},
        {"a byte longer", std::string(kLongestSystemName + 1, 'x'), false},
        {"a line end", "Zeile\nzwei", false},
        {"a tab", "mit\tTab", false},
        {"a carriage return", "Ende\r", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SystemDefinition system = named(c.name);
        const std::string problem = systemProblem(system);
        EXPECT_EQ(problem.empty(), c.taken) << problem;
        if (!problem.empty())
            continue;
        const SystemReading read = readSystemText(systemFileText(system));
        ASSERT_TRUE(read.system) << read.problem;
        EXPECT_EQ(*read.system, system);
    }
}

} // namespace
