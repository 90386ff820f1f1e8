#pragma once

// A small, strict JSON reader that walks a text without building a tree:
// the importer takes one record at a time. Nesting is limited, so that no
// input drives it deep; every step that fails leaves an error with the byte
// offset where the text went wrong.

#include "import_text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace files {

enum class JsonKind { Object, Array, String, Number, Literal, End, Invalid };

class JsonReader {
public:
    static constexpr std::size_t kMaxDepth = 64;

    // Reads from `start`, a value at nesting depth `depth`.
    explicit JsonReader(std::string_view text, std::size_t start = 0, std::size_t depth = 0)
        : m_text(text), m_pos(start), m_first(depth, false) {}

    // The kind of the value that begins after blanks.
    JsonKind peek();
    // Where the reader stands.
    std::size_t offset() const { return m_pos; }

    bool enterArray();
    bool enterObject();
    // After entering, and after each element: true when the array goes on
    // (`more`) or ends (false, the array left). False on an error.
    bool nextElement(bool& more);
    // The same for an object's members; reads the name and its colon.
    bool nextMember(std::string& name, TextEncoding encoding, bool& more);
    // A string (its raw text with the quotes), number or literal.
    bool readScalar(std::string_view& raw);
    // Reads past any value.
    bool skipValue();
    // True when only blanks are left.
    bool atEnd();
    // Fails unless only blanks are left.
    bool finishDocument();

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }
    std::size_t errorOffset() const { return m_errorOffset; }

    // The text of a raw string as UTF-8.
    static std::string stringValue(std::string_view raw, TextEncoding encoding);

private:
    void skipBlanks();
    bool fail(const std::string& message);
    bool enter(char open);
    bool next(char close, bool& more);
    bool readString();
    bool readNumber();
    bool readLiteral();

    std::string_view m_text;
    std::size_t m_pos;
    std::vector<bool> m_first; // per open container: no element read yet
    std::string m_error;
    std::size_t m_errorOffset = 0;
};

} // namespace files
