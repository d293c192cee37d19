/*
 * Keeps an INI file as a vector of lines, each holding its text plus a parsed section or key name.
 * Reads scan the lines in file order through findKey, and writes replace, insert or erase single
 * lines. parse and load build the lines; writeString decides where a new key lands. text and save
 * join the lines again with the line end the file was read with, and names are compared with ASCII
 * case folding through sameName.
 */
#include "util/IniFile.h"

#include "util/FilePaths.h"
#include "util/Windows1252.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kw::util {

namespace {

std::string_view trimmed(std::string_view s) {
    // Only spaces and tabs count as blanks; other whitespace stays part of a name or value.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Names compare without regard to the case of ASCII letters, as the Windows profile functions do.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

std::optional<int> wholeNumber(std::string_view text) {
    text = trimmed(text);
    // A leading "+" is removed because from_chars does not accept one, so " +42 " reads as 42.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be the number. "12abc", an empty text and a value outside int
    // all give nothing.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

IniFile::Line IniFile::makeLine(std::string text) {
    Line line;
    const std::string_view t = trimmed(text);
    // A header needs "[" first and a "]" after it; the trimmed text between the two is the name,
    // and anything after the "]" is ignored. "[Boot" without a "]" is a line that means nothing.
    if (t.size() >= 2 && t.front() == '[') {
        const auto close = t.find(']');
        if (close != std::string_view::npos) {
            line.isSection = true;
            line.section = std::string(trimmed(t.substr(1, close - 1)));
        }
    } else if (!t.empty() && t.front() != ';' && t.front() != '#') {
        const auto eq = t.find('=');
        if (eq != std::string_view::npos) line.key = std::string(trimmed(t.substr(0, eq)));
    }
    // The untrimmed text is kept, so the line is saved exactly as it was read.
    line.text = std::move(text);
    return line;
}

IniFile IniFile::parse(std::string_view bytes) {
    // A leading UTF-8 byte order mark is dropped so that it does not become part of the first
    // line's text.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const std::string text = utf8OrWindows1252ToUtf8(bytes);
    IniFile ini;
    // A single CRLF anywhere in the file makes every line end in CRLF when saved.
    if (text.find("\r\n") != std::string::npos) ini.lineEnd_ = "\r\n";
    std::size_t start = 0;
    // A final line end adds no empty line: "a\nb\n" and "a\nb" both give two lines, and an empty
    // text gives none.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ini.lines_.push_back(makeLine(std::move(line)));
        start = end + 1;
    }
    return ini;
}

IniFile IniFile::load(const std::string& path) {
    std::ifstream in(pathOf(path), std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return parse(bytes.str());
}

std::string IniFile::text() const {
    std::string out;
    for (const auto& line : lines_)
        out += line.text + lineEnd_;
    return out;
}

bool IniFile::save(const std::string& path) const {
    namespace fs = std::filesystem;
    const fs::path target = pathOf(path);
    fs::path temp = target;
    // The temporary file lies next to the target, so the rename stays within one folder.
    temp += ".tmp~";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        const std::string content = text();
        out.write(content.data(), std::streamsize(content.size()));
        out.close();
        // A failed write may only show once close has flushed the stream; the partial temporary
        // file is then removed.
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) fs::remove(temp, ec);
    return !ec && fs::exists(target);
}

std::optional<std::size_t> IniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].isSection && sameName(lines_[i].section, section)) return i;
    return std::nullopt;
}

std::size_t IniFile::sectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && !lines_[i].isSection)
        ++i;
    return i;
}

std::optional<std::size_t> IniFile::findKey(std::string_view section, std::string_view key) const {
    const auto trimmedKey = trimmed(key);
    bool inSection = false;
    // Tracking turns on at each header of the wanted name and off at any other header. A section
    // written twice is therefore searched in both parts, and the first match in file order wins.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.isSection)
            inSection = sameName(line.section, section);
        else if (inSection && line.isKey() && sameName(line.key, trimmedKey))
            return i;
    }
    return std::nullopt;
}

const std::string* IniFile::rawValue(std::string_view section, std::string_view key) const {
    const auto i = findKey(section, key);
    return i ? &lines_[*i].text : nullptr;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view def) const {
    const std::string* line = rawValue(section, key);
    if (!line) return std::string(def);
    // Key lines always contain "=", because makeLine sets a key only then. The value is everything
    // after the first "=", trimmed, so "Name = a=b " reads as "a=b".
    return std::string(trimmed(std::string_view(*line).substr(line->find('=') + 1)));
}

int IniFile::readInteger(std::string_view section, std::string_view key, int def) const {
    // A present key whose value is not a whole number also reads as the default.
    if (!hasKey(section, key)) return def;
    return wholeNumber(readString(section, key)).value_or(def);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
    if (!hasKey(section, key)) return def;
    const std::string value = readString(section, key);
    // "TRUE" and "False" match too. A number such as "2" or "-1" reads as true.
    if (sameName(value, "true")) return true;
    if (sameName(value, "false")) return false;
    const auto number = wholeNumber(value);
    return number ? *number != 0 : def;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string name(trimmed(key));
    // A line end inside a value would start a new line of the file when it is read again.
    std::string oneLine(value);
    std::replace_if(
        oneLine.begin(), oneLine.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    // An existing line for the key is replaced whole by this freshly built line, so its old
    // spacing is not kept.
    Line line = makeLine(name + "=" + oneLine);
    if (const auto i = findKey(section, name)) {
        lines_[*i] = std::move(line);
        return;
    }
    const auto header = findSection(section);
    // A section not yet in the file is appended at the end, with its header first.
    if (!header) {
        std::string header = "[";
        header.append(trimmed(section)).append("]");
        lines_.push_back(makeLine(std::move(header)));
        lines_.push_back(std::move(line));
        return;
    }
    // After the section's last key, so blank lines and comments that close the section stay below.
    std::size_t at = *header + 1;
    // Take "[A]", "x=1", a blank line, ";c", "[B]": at becomes 2, and the new key goes right after
    // "x=1". A section with no keys gets the new key directly under its header.
    for (std::size_t i = at; i < sectionEnd(*header); ++i)
        if (lines_[i].isKey()) at = i + 1;
    lines_.insert(lines_.begin() + std::ptrdiff_t(at), std::move(line));
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

bool IniFile::hasSection(std::string_view section) const {
    return findSection(section).has_value();
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
    return findKey(section, key).has_value();
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    for (const auto& line : lines_)
        if (line.isSection && std::none_of(names.begin(), names.end(),
                                           [&](const std::string& n) { return sameName(n, line.section); }))
            names.push_back(line.section);
    return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    bool inSection = false;
    for (const auto& line : lines_) {
        if (line.isSection)
            inSection = sameName(line.section, section);
        else if (inSection && line.isKey() &&
                 std::none_of(names.begin(), names.end(),
                              [&](const std::string& n) { return sameName(n, line.key); }))
            names.push_back(line.key);
    }
    return names;
}

void IniFile::eraseKey(std::string_view section, std::string_view key) {
    // The loop repeats because findKey returns only the first match each time. It ends when no
    // line of the key is left in any part of the section.
    while (const auto i = findKey(section, key))
        lines_.erase(lines_.begin() + std::ptrdiff_t(*i));
}

void IniFile::eraseSection(std::string_view section) {
    // Each pass removes a header and every line up to the next header, comments included, until no
    // header of that name is left.
    while (const auto header = findSection(section))
        lines_.erase(lines_.begin() + std::ptrdiff_t(*header),
                     lines_.begin() + std::ptrdiff_t(sectionEnd(*header)));
}

} // namespace kw::util
