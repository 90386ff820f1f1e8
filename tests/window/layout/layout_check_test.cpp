/*
 * Checks the layout checker, which takes a table of control specifications and a form model and
 * returns its findings as text. The window's own table must give no findings. Small hand-made
 * tables then go through one parameterised test, each paired with the exact messages it must
 * produce. The form is needed because some findings compare a table value with the value the model
 * starts with.
 */
#include "form_fixture.h"
#include "window/layout/layout_check.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using analysis::FormModel;
using window::Command;
using window::ControlSpec;
using window::Kind;
namespace control = window::control;

// Builds the way a message names a control. Rows count from 1, so the first entry of a table is
// row 1.
std::string row(const char* name, int number) {
    return std::string(name) + " (row " + std::to_string(number) + ")";
}

TEST(LayoutCheck, TheWindowsTableHasNoProblems) {
    testing_support::FormFixture f;
    // Comparing with an empty list, rather than asking whether the result is empty, makes a
    // failure print the problems themselves.
    EXPECT_EQ(window::layoutProblems(window::layoutTable(), f.form), std::vector<std::string>{});
}

// A small table and what the check says about it.
struct BrokenTable {
    // Also becomes the end of the test's name, so it has to be unique and made of characters that
    // GoogleTest allows there.
    const char* name;
    std::vector<ControlSpec> table;
    // In the order in which the check reports them; empty for a table that must be accepted.
    std::vector<std::string> problems;
};

std::vector<BrokenTable> brokenTables() {
    // These two entries are shared by many cases. The button names the frame as its parent, so the
    // pair is valid only with the frame first; each case then adds or breaks one thing. Fields not
    // named here keep their defaults.
    const ControlSpec entryFrame{
        .name = control::entryFrame, .kind = Kind::Frame, .caption = " E i n g a b e "};
    const ControlSpec saveButton{
        .name = control::saveButton, .kind = Kind::Button, .parent = control::entryFrame, .tabIndex = 5};
    // A parent must stand in an earlier row and be a frame that has no parent itself; with a
    // nested frame it is the button inside that is reported, not the frame. A value that both the
    // table and the bound model set is reported even if they match: "Zufall" on both sides still
    // gives a line ending in "(agrees)". Flags are reported one by one, hidden before selected,
    // whatever their order in the table. A bound button's caption and colour, and a text box's
    // centred and read-only flags, give no report.
    return {
        {"ParentNotInTheTable",
         {saveButton},
         {row(control::saveButton, 1) + ": parent " + control::entryFrame + " is not in the table"}},
        {"ParentAfterItsChild",
         {saveButton, entryFrame},
         {row(control::saveButton, 1) + ": parent " + control::entryFrame + " comes after it, in row 2"}},
        {"ParentNotAFrame",
         {{.name = control::entryFrame, .kind = Kind::Label}, saveButton},
         {row(control::saveButton, 2) + ": parent " + control::entryFrame + " is not a frame on the form"}},
        {"ParentFrameInsideAFrame",
         {{.name = control::startFrame, .kind = Kind::Frame},
          {.name = control::entryFrame, .kind = Kind::Frame, .parent = control::startFrame},
          saveButton},
         {row(control::saveButton, 3) + ": parent " + control::entryFrame + " is not a frame on the form"}},
        {"DuplicateName",
         {entryFrame, saveButton, {.name = control::saveButton, .kind = Kind::Label}},
         {row(control::saveButton, 3) + ": the name is taken by row 2"}},
        {"DuplicateTabIndex",
         {entryFrame,
          saveButton,
          {.name = control::entryFrameQuitButton,
           .kind = Kind::Button,
           .parent = control::entryFrame,
           .tabIndex = 5}},
         {row(control::entryFrameQuitButton, 3) + ": tab index 5 is taken by " +
          row(control::saveButton, 2)}},
        {"TabIndexOfLabelsIsNoClash",
         {entryFrame,
          saveButton,
          {.name = control::stepBlankLabel,
           .kind = Kind::Label,
           .parent = control::entryFrame,
           .tabIndex = 5}},
         {}},
        {"ModelShownTwice",
         {{.name = control::redSumLabel, .kind = Kind::Label, .model = &FormModel::redSumLabel},
          {.name = control::blackSumLabel, .kind = Kind::Label, .model = &FormModel::redSumLabel}},
         {row(control::blackSumLabel, 2) + ": FormModel::redSumLabel is shown by " +
          row(control::redSumLabel, 1) + " already"}},
        {"BoundBackDisagreesWithModel",
         {{.name = control::entryBox,
           .kind = Kind::TextBox,
           .back = 0x00FFFFFF,
           .model = &FormModel::entryBox}},
         {row(control::entryBox, 1) +
          ": back = 0x00FFFFFF is set by FormModel::entryBox, which starts with 0x0080FF80 (differs)"}},
        {"BoundCaptionAgreesWithModel",
         {{.name = control::numberHeading,
           .kind = Kind::Label,
           .caption = "Zufall",
           .model = &FormModel::numberHeading}},
         {row(control::numberHeading, 1) + ": caption = \"Zufall\" is set by FormModel::numberHeading, which "
                                           "starts with \"Zufall\" (agrees)"}},
        {"BoundFlagsAgainstModel",
         {entryFrame,
          {.name = control::fromStartOption,
           .kind = Kind::Option,
           .parent = control::entryFrame,
           .flags = window::kSelected,
           .model = &FormModel::fromStartOption},
          {.name = control::allAtOnceOption,
           .kind = Kind::Option,
           .parent = control::entryFrame,
           .flags = window::kSelected | window::kHidden,
           .model = &FormModel::allAtOnceOption}},
         {row(control::fromStartOption, 2) +
              ": selected = true is set by FormModel::fromStartOption, which starts with true (agrees)",
          row(control::allAtOnceOption, 3) +
              ": hidden = true is set by FormModel::allAtOnceOption, which starts with false (differs)",
          row(control::allAtOnceOption, 3) +
              ": selected = true is set by FormModel::allAtOnceOption, which starts with false (differs)"}},
        {"BoundButtonKeepsItsCaptionAndCentredFlag",
         {{.name = control::evaluateButton,
           .kind = Kind::Button,
           .caption = "O K",
           .back = 0x00FFFFFF,
           .flags = window::kGraphical,
           .model = &FormModel::evaluateButton,
           .command = Command::EvaluateEntry},
          {.name = control::runNumberBox,
           .kind = Kind::TextBox,
           .flags = window::kCentred | window::kReadOnly,
           .model = &FormModel::runNumberBox}},
         {}},
    };
}

// Needs no members: the case comes from GetParam(), and the form is built inside the test.
class LayoutCheckOfBrokenTable : public testing::TestWithParam<BrokenTable> {};

// The whole lists are compared, so an extra, missing or reordered message fails as well as a wrong
// one.
TEST_P(LayoutCheckOfBrokenTable, ReportsExactlyItsProblem) {
    testing_support::FormFixture f;
    EXPECT_EQ(window::layoutProblems(GetParam().table, f.form), GetParam().problems);
}

// The last argument names each test after its case instead of its index, giving for example
// Cases/LayoutCheckOfBrokenTable.ReportsExactlyItsProblem/DuplicateName.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutCheckOfBrokenTable, testing::ValuesIn(brokenTables()),
                         [](const testing::TestParamInfo<BrokenTable>& info) { return info.param.name; });

} // namespace
