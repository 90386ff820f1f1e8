#include "files/windows1252.h"

#include <gtest/gtest.h>
#include <string>

TEST(Windows1252, ConvertsFromUtf8) {
    struct DateCase {
        std::string utf8;
        std::string expected;
    };
    const DateCase cases[] = {
        {"15.12.2024", "15.12.2024"},
        {"15. M\xC3\xA4rz 2024", "15. M\xE4rz 2024"},             // ä
        {"\xE2\x82\xAC \xE2\x80\x93 \xC5\xA0", "\x80 \x96 \x8A"}, // € – Š
        {"\xE6\x97\xA5", "?"},                                    // no such character in the code page
        {"\xC3", "?"},                                            // cut-off sequence
        {"\xC0\xAF", "??"},                                       // overlong form
        {"\xED\xA0\x80", "???"},                                  // surrogate
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(files::toWindows1252(c.utf8), c.expected);
    }
}
