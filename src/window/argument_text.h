#pragma once

// A command-line argument as text and as a path, without losing a byte. On
// POSIX systems an argument is bytes, which are UTF-8 by convention only: an
// old archive's file name may hold a Latin-1 byte that no text decodes. Such
// a byte is kept in the text as a lone surrogate (U+DC80 and up, as
// Python's "surrogateescape" does), so that the path made of the text is the
// argument's bytes again. On Windows an argument is UTF-16 and is kept so.

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace window {

// `bytes` as text: each UTF-8 sequence as its character, each byte that is
// no part of one (a Latin-1 byte, a sequence cut short or overlong, a
// surrogate or a code beyond Unicode in UTF-8) as U+DC00 plus its value.
QString textOfArgumentBytes(std::string_view bytes);

// The bytes textOfArgumentBytes made `text` of: U+DC80 to U+DCFF as the byte
// it keeps, every other character in UTF-8.
std::string bytesOfArgumentText(const QString& text);

// An argument as a path: its bytes on POSIX systems (bytesOfArgumentText),
// its UTF-16 on Windows (argument_text_posix.cpp, argument_text_win32.cpp).
std::filesystem::path pathOfArgument(const QString& text);

} // namespace window
