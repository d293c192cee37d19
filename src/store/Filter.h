#pragma once

// A view filter parsed from its expression text into a predicate over records. The expression is
// never handed to SQL. Accepted: comparisons "Field op literal" (op one of = <> < <= > >=) joined
// by "and" and "or" ("and" binds closer); a literal is a decimal number or a text in single quotes
// (a quote inside the text written twice). Field names and keywords ignore case. A text field
// compared with a number compares numerically; a text that is not a number then matches nothing.
//
//   Filter f = Filter::parse("PKl = 3 or SK1 = 3", layoutOf(TableId::Segler));
//   if (f.matches(record)) ...

#include "store/TableLayout.h"

#include <string>
#include <vector>

namespace kw::store {

class Filter {
public:
    Filter() = default; // matches every record

    // Throws StoreError when the text is not such an expression or names an unknown field.
    static Filter parse(const std::string& text, const TableLayout& layout);

    bool matches(const Record& r) const;
    bool matchesAll() const { return alternatives_.empty(); }

private:
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
    struct Comparison {
        int field = 0;
        FieldType type = FieldType::Alpha;
        Op op = Op::Eq;
        bool numeric = false; // literal is a number
        double number = 0;
        std::string text;
    };
    using Conjunction = std::vector<Comparison>;

    static bool holds(const Comparison& c, const Record& r);
    static bool apply(Op op, int cmp);

    std::vector<Conjunction> alternatives_;
    friend class FilterParser;
};

// The text in single quotes for a filter expression, with inner quotes doubled.
std::string quoteFilterText(const std::string& text);

} // namespace kw::store
