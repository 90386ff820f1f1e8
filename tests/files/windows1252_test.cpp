/*
 * Checks the conversion between UTF-8 and Windows-1252 in both directions, first with chosen texts
 * and then with every byte except zero. What cannot be converted must become '?' and not vanish.
 */
#include "files/windows1252.h"

#include <gtest/gtest.h>
#include <string>

TEST(Windows1252, ConvertsFromUtf8) {
    struct DateCase {
        std::string utf8;
        std::string expected;
    };
    // A well-formed character outside the code page gives one '?' for its three bytes, while
    // malformed input gives one for each byte: two for C0 AF, three for ED A0 80.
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

TEST(Windows1252, ConvertsToUtf8AndBack) {
    std::string every;
    // An int counter, because an unsigned char would wrap to 0 after 255 and the loop would not
    // end.
    for (int byte = 1; byte < 256; ++byte)
        every += static_cast<char>(byte);
    const std::string utf8 = files::fromWindows1252(every);
    EXPECT_EQ(files::fromWindows1252("M\xE4rz \x80 \x96 \x8A"),
              "M\xC3\xA4rz \xE2\x82\xAC \xE2\x80\x93 \xC5\xA0");
    // The five undefined bytes come back as '?', every other byte as itself.
    std::string expected = every;
    for (char& c : expected) {
        // Where char is signed, 0x81 would be negative and equal none of the constants below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
            c = '?';
    }
    EXPECT_EQ(files::toWindows1252(utf8), expected);
}
