#pragma once

// A table a player has taught the reader: which window shows it, where its
// result box lies in that window, and the pictures the box has shown with
// what they mean. Kept as one small text file per table, which players may
// pass on to each other.

#include "picture_match.h"

#include <optional>
#include <string>
#include <string_view>

namespace sources {

// The result box, in pixels of the window's inside (client area) from its
// top-left corner.
struct BoxPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const BoxPlace&) const = default;
};

struct TableProfile {
    // The name the player gave it, shown in the menus.
    std::string name;
    // Which window is the table: its class, exactly, and its title, matched
    // by titleMatches() (empty: any title).
    std::string windowClass;
    std::string titlePattern;
    BoxPlace box;
    // The size of the window's inside when the box was marked: a window of
    // another size shows the table at another scale, so the reader does not
    // read it.
    int insideWidth = 0;
    int insideHeight = 0;
    TaughtPictures pictures;
};

// Whether `title` fits `pattern`: `*` stands for any text, `?` for any one
// character, everything else for itself (letters compared as they are). An
// empty pattern fits every title.
bool titleMatches(std::string_view pattern, std::string_view title);

// The largest box a profile keeps, each side; boxes are small squares around
// a number, and a file claiming more is damaged.
inline constexpr int kLargestBoxSide = 1000;
// The most pictures a profile keeps.
inline constexpr std::size_t kMostTaughtPictures = 1000;

// The profile as its file holds it (UTF-8 text, see docs/table-profile.md).
std::string profileFileText(const TableProfile& profile);

// A profile read from a file's bytes, or why the bytes are not one: a
// German sentence naming the line, for the message the player sees.
struct ProfileReading {
    std::optional<TableProfile> profile;
    std::string problem;
};
ProfileReading readProfileText(std::string_view bytes);

} // namespace sources
