// Tables and sentences as plain text for a terminal.
#include "systems/command/text_table.h"

#include <gtest/gtest.h>

namespace {

using analysis::TableCell;
using namespace systems;

// Umlauts and the minus sign "−" take more bytes than characters; the
// columns line up by characters all the same.
TEST(TextTable, PadsEachColumnToItsWidestCellInCharacters) {
    const std::vector<std::vector<TableCell>> rows = {
        {TableCell::label("System"), TableCell::label("Rot"), TableCell::label("Größte Serie")},
        {TableCell::label("Einsätze"), TableCell::whole(7), TableCell::whole(1234)},
        {TableCell::label("Netto (€)"), TableCell::decimal(-2.5), TableCell::decimal(10)},
        {TableCell::label("Ruin"), TableCell{}, TableCell::label("Permanenz 1, Wurf 3")},
        {TableCell::label("Urteil"), TableCell::label("z = −0,4")},
    };
    EXPECT_EQ(alignedText(rows), "System     Rot       Größte Serie\n"
                                 "Einsätze          7                 1234\n"
                                 "Netto (€)     -2,50                10,00\n"
                                 "Ruin                 Permanenz 1, Wurf 3\n"
                                 "Urteil     z = −0,4\n");
}

TEST(TextTable, TurnsATableOnItsSide) {
    analysis::StatisticsTable table;
    table.headings = {"System", "Einsätze"};
    table.rows = {{TableCell::label("A"), TableCell::whole(3)}, {TableCell::label("B"), TableCell::whole(4)}};
    const std::vector<std::vector<TableCell>> turned = columnsOfRows(table);
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_EQ(turned[0], (std::vector<TableCell>{TableCell::label("System"), TableCell::label("A"),
                                                 TableCell::label("B")}));
    EXPECT_EQ(turned[1], (std::vector<TableCell>{TableCell::label("Einsätze"), TableCell::whole(3),
                                                 TableCell::whole(4)}));
}

TEST(TextTable, WrapsASentenceAtBlanks) {
    struct Row {
        const char* name;
        std::string text;
        std::string wrapped;
    };
    const Row rows[] = {
        {"as long as a line", "Im Rahmen.", "Im Rahmen.\n"},
        {"longer", "Im Rahmen des Zufalls.", "Im Rahmen\ndes\nZufalls.\n"},
        {"at the width", "über über über", "über über\nüber\n"},
        {"blanks between", "  a   b  ", "a b\n"},
        {"a word longer than a line", "ab Rückgangsbetrachtung cd", "ab\nRückgangsbetrachtung\ncd\n"},
        {"nothing", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(wrappedText(row.text, 10), row.wrapped);
    }
}

} // namespace
