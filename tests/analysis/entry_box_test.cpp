/*
 * Tests what the entry box lets in, at two points: the guard that runs when its text changes, and
 * the filter for single characters. The guard is seen by the text it leaves and by the background
 * turning to entryEditing, so the first test sets the other colour beforehand.
 */
#include "analysis/number_entry.h"
#include "form_fixture.h"

#include <gtest/gtest.h>

using analysis::colours::entryEditing;
using analysis::colours::entryEvaluated;

TEST(EntryBoxGuard, KeepsOnlyValuesFromOneToThirtySix) {
    struct Case {
        std::string written;
        std::string kept;
    };
    // Refused text is emptied, not cut back to a valid part: "1723" leaves "", not "17". Kept text
    // stays as written, with its comma or leading space.
    const Case cases[] = {{"1", "1"},   {"36", "36"}, {"37", ""}, {"0", ""},   {"12,7", "12,7"},
                          {",", ""},    {"??", ""},   {"99", ""}, {"0.5", ""}, {"36.5", ""},
                          {"10", "10"}, {"1723", ""}, {"-5", ""}, {" 7", " 7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("written '" + c.written + "'");
        testing_support::FormFixture f;
        f.form.entryBox.setBackground(entryEvaluated);
        f.form.entryBox.setText(c.written);
        EXPECT_EQ(f.form.entryBox.text(), c.kept);
        EXPECT_EQ(f.form.entryBox.background(), entryEditing);
    }
}

TEST(EntryBoxGuard, WritingTheSameTextRunsNoGuard) {
    testing_support::FormFixture f;
    f.form.entryBox.setText("17");
    // Must follow the first write, which changes the text and so turns the background to
    // entryEditing. Only the second, equal write is under test.
    f.form.entryBox.setBackground(entryEvaluated);
    f.form.entryBox.setText("17");
    EXPECT_EQ(f.form.entryBox.background(), entryEvaluated);
}

TEST(KeyFilter, PassesDigitsCommaAndBackspaceOnly) {
    // Running past one byte catches a code cut to its low byte: 0x0130 ends in 0x30, the code of
    // '0', and must not pass.
    for (char16_t code = 0; code < 0x2100; ++code) {
        const bool passes = (code >= '0' && code <= '9') || code == ',' || code == 8;
        EXPECT_EQ(analysis::isEntryCharacter(code), passes) << "code " << int(code);
    }
}
