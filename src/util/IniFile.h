#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::util {

// An INI file in memory: "[Section]" lines and "key=value" lines below them.
//
// Reading follows the rules of the classic Windows profile functions: section and key names are
// compared without regard to case, blanks around names and values are ignored, the first of two
// equal keys wins, and a line that is neither a section nor a key (a comment, a stray text) is kept
// but means nothing. A missing key reads as the default the caller gives.
//
// Writing changes only the line of the key written (or appends it at the end of its section, or
// appends the section at the end of the file), so every other line, known to this program or not,
// keeps its text and its place when the file is saved again.
//
// Text in memory is UTF-8. A file is saved as UTF-8; a file whose bytes are not valid UTF-8 (one
// written by an older program on Windows) is read as Windows-1252.
class IniFile {
public:
    IniFile() = default;

    // Reads a file; a missing or unreadable file gives an empty IniFile, so every key reads as its
    // default.
    static IniFile load(const std::string& path);
    // Reads INI text given as the bytes of a file.
    static IniFile parse(std::string_view bytes);

    // Writes the file as UTF-8 through a temporary file in the same folder that is then renamed
    // into place, so a file is never left half written. False when the file could not be written.
    bool save(const std::string& path) const;
    // The file's text as it would be saved.
    std::string text() const;

    std::string readString(std::string_view section, std::string_view key, std::string_view def = {}) const;
    // A whole number with optional sign; anything else reads as the default.
    int readInteger(std::string_view section, std::string_view key, int def) const;
    // "1" or "true" is true, "0" or "false" is false (any case); any other number is true; anything
    // else reads as the default.
    bool readBool(std::string_view section, std::string_view key, bool def) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    // Written as "1" or "0".
    void writeBool(std::string_view section, std::string_view key, bool value);

    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    // Names as written in the file, in file order.
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;
    void eraseKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);

private:
    struct Line {
        std::string text;    // the line as read or as last written, without its line end
        std::string section; // section header: its name; otherwise empty
        std::string key;     // key line: its name (trimmed); otherwise empty
        bool isSection = false;
        bool isKey() const { return !key.empty(); }
    };

    static Line makeLine(std::string text);
    std::optional<std::size_t> findSection(std::string_view section) const;
    std::size_t sectionEnd(std::size_t header) const;
    std::optional<std::size_t> findKey(std::string_view section, std::string_view key) const;
    const std::string* rawValue(std::string_view section, std::string_view key) const;

    std::vector<Line> lines_;
    std::string lineEnd_ = "\n";
};

} // namespace kw::util
