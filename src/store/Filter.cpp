/*
 * Turns a filter expression into alternatives, each a list of comparisons, with a parser that
 * walks the text once. It throws StoreError at the first thing it cannot read, and looks up each
 * field's index and type in the layout. parse() retries a failed text of the form head 'text'
 * whose text holds a quote of its own. matches() holds when every comparison of any one
 * alternative holds.
 */
#include "store/Filter.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace kw::store {

class FilterParser {
public:
    FilterParser(const std::string& text, const TableLayout& layout) : text_(text), layout_(layout) {}

    // An empty or blank text gives the filter without alternatives; anything left over after the
    // last comparison is an error.
    Filter parse() {
        Filter f;
        skipBlanks();
        if (pos_ == text_.size()) return f;
        f.alternatives_.push_back(conjunction());
        // Alternatives split at or, comparisons at and: a = 1 and b = 2 or c = 3 gives [[a=1,
        // b=2], [c=3]].
        while (keyword("or"))
            f.alternatives_.push_back(conjunction());
        skipBlanks();
        if (pos_ != text_.size()) fail();
        return f;
    }

private:
    Filter::Conjunction conjunction() {
        Filter::Conjunction c{comparison()};
        while (keyword("and"))
            c.push_back(comparison());
        return c;
    }

    Filter::Comparison comparison() {
        Filter::Comparison c;
        std::string name = identifier();
        c.field = layout_.fieldIndex(name);
        if (c.field < 0) fail();
        c.type = layout_.field(c.field).type;
        c.op = op();
        literal(c);
        return c;
    }

    std::string identifier() {
        skipBlanks();
        std::size_t start = pos_;
        // A name is letters, digits, underscores and hyphens; the operator may follow it without a
        // blank.
        while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                                       text_[pos_] == '_' || text_[pos_] == '-'))
            ++pos_;
        if (pos_ == start) fail();
        return text_.substr(start, pos_ - start);
    }

    Filter::Op op() {
        skipBlanks();
        auto take = [&](const char* s) {
            std::size_t n = std::char_traits<char>::length(s);
            if (text_.compare(pos_, n, s) != 0) return false;
            pos_ += n;
            return true;
        };
        // Two-character operators are tried first, so <= is not read as < followed by =.
        if (take("<>")) return Filter::Op::Ne;
        if (take("<=")) return Filter::Op::Le;
        if (take(">=")) return Filter::Op::Ge;
        if (take("=")) return Filter::Op::Eq;
        if (take("<")) return Filter::Op::Lt;
        if (take(">")) return Filter::Op::Gt;
        fail();
    }

    void literal(Filter::Comparison& c) {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '\'') {
            c.text = quoted();
            // For a non-text field a quoted literal is read as a number; one that is not a number
            // gets NaN and numeric false, and then matches no record.
            if (c.type != FieldType::Alpha) {
                double d = 0;
                c.numeric = numberFrom(c.text, d);
                c.number = d;
                if (!c.numeric) c.number = std::nan("");
            }
            return;
        }
        std::size_t start = pos_;
        // An unquoted literal is an optional sign followed by digits and points; 1.2.3 is taken
        // whole and then rejected by numberFrom.
        if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
        while (pos_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
            ++pos_;
        if (!numberFrom(text_.substr(start, pos_ - start), c.number)) fail();
        c.numeric = true;
    }

    std::string quoted() {
        std::string out;
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size()) fail();
            char ch = text_[pos_++];
            if (ch != '\'') {
                out += ch;
            } else if (pos_ < text_.size() && text_[pos_] == '\'') {
                out += '\'';
                ++pos_;
            } else {
                return out;
            }
        }
    }

    static bool numberFrom(const std::string& s, double& out) {
        if (s.empty()) return false;
        const char* first = s.data();
        // std::from_chars does not accept a leading plus, so it is skipped; the whole text must be
        // consumed.
        if (*first == '+') ++first;
        auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), out);
        return ec == std::errc() && ptr == s.data() + s.size();
    }

    bool keyword(const char* word) {
        skipBlanks();
        std::size_t n = std::char_traits<char>::length(word);
        if (pos_ + n > text_.size()) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(text_[pos_ + i])) != word[i]) return false;
        // The letters match without regard to case, and whitespace or the end must follow, so a
        // following word such as order is not taken for or.
        if (pos_ + n < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_ + n])))
            return false;
        pos_ += n;
        return true;
    }

    void skipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }

    [[noreturn]] void fail() const { throw StoreError("Invalid filter expression: " + text_); }

    const std::string& text_;
    const TableLayout& layout_;
    std::size_t pos_ = 0;
};

Filter Filter::parse(const std::string& text, const TableLayout& layout) {
    try {
        return FilterParser(text, layout).parse();
    } catch (const StoreError&) {
        // "Field = '" + text + "'" built from a text that holds a quote of its own: everything
        // between the first quote and the closing one is the text.
        std::size_t open = text.find('\'');
        // For Name = 'O'Brien' the last non-blank character is the closing quote. The head Name =
        // is parsed with '' appended and must give one = comparison, whose text becomes O'Brien.
        std::size_t close = text.find_last_not_of(' ');
        if (open == std::string::npos || close == open || text[close] != '\'') throw;
        std::string head = text.substr(0, open);
        Filter f = FilterParser(head + "''", layout).parse();
        if (f.alternatives_.size() != 1 || f.alternatives_[0].size() != 1 ||
            f.alternatives_[0][0].op != Op::Eq)
            throw;
        f.alternatives_[0][0].text = text.substr(open + 1, close - open - 1);
        return f;
    }
}

bool Filter::apply(Op op, int cmp) {
    switch (op) {
    case Op::Eq:
        return cmp == 0;
    case Op::Ne:
        return cmp != 0;
    case Op::Lt:
        return cmp < 0;
    case Op::Le:
        return cmp <= 0;
    case Op::Gt:
        return cmp > 0;
    case Op::Ge:
        return cmp >= 0;
    }
    return false;
}

namespace {
// The numeric value of a field for a numeric comparison; false when it has none.
bool numericValue(const Value& v, double& out) {
    switch (v.kind()) {
    case Value::Kind::Text: {
        const std::string_view s = v.text();
        // Blanks around a text are ignored, so ' 12 ' compares as 12; an empty or blank text has
        // no number.
        std::size_t b = s.find_first_not_of(' ');
        if (b == std::string_view::npos) return false;
        std::size_t e = s.find_last_not_of(' ') + 1;
        const char* first = s.data() + b;
        if (*first == '+') ++first;
        auto [ptr, ec] = std::from_chars(first, s.data() + e, out);
        return ec == std::errc() && ptr == s.data() + e;
    }
    case Value::Kind::Short:
        out = v.shortValue();
        return true;
    case Value::Kind::Logical:
        out = v.logical() ? 1 : 0;
        return true;
    case Value::Kind::Number:
        out = v.number();
        return true;
    case Value::Kind::Null:
        break;
    }
    return false;
}
} // namespace

bool Filter::holds(const Comparison& c, const Record& r) {
    const Value& v = r[static_cast<std::size_t>(c.field)];
    // A value without a number fails every operator here, <> included.
    if (c.numeric || c.type != FieldType::Alpha) {
        double x = 0;
        if (!c.numeric || !numericValue(v, x)) return false;
        return apply(c.op, x < c.number ? -1 : x > c.number ? 1 : 0);
    }
    // A null value equals an empty literal and sorts below any other, so Name < 'A' holds for it.
    if (isNull(v)) return c.text.empty() ? apply(c.op, 0) : apply(c.op, -1);
    // The comparison is by byte, so case matters.
    int cmp = v.text().compare(c.text);
    return apply(c.op, cmp < 0 ? -1 : cmp > 0 ? 1 : 0);
}

bool Filter::matches(const Record& r) const {
    if (alternatives_.empty()) return true;
    for (const Conjunction& conj : alternatives_) {
        bool all = true;
        for (const Comparison& c : conj)
            if (!holds(c, r)) {
                all = false;
                break;
            }
        if (all) return true;
    }
    return false;
}

std::string quoteFilterText(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

} // namespace kw::store
