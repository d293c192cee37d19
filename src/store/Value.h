#pragma once

// Field types and field values of the table store.
//
// A table has fixed fields of four types. A value in memory is a Value: null (std::monostate) or the
// type's own representation. Alpha text is UTF-8 and an empty text is the null value, so an Alpha
// field holds either std::monostate or a non-empty std::string. Use the helpers below to turn
// values into text, integers, numbers and booleans the way views read them ("empty text reads as 0").

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace kw::store {

enum class FieldType { Alpha, Short, Logical, Number };

using Value = std::variant<std::monostate, std::string, int, bool, double>;
using Record = std::vector<Value>;

// Every failure of the table store: an unknown field or index, an operation on a closed view,
// a file that cannot be read or written.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A post or insert whose primary key is already taken by another record.
class KeyViolation : public StoreError {
public:
    using StoreError::StoreError;
};

bool isNull(const Value& v);

// The value read as text: Short and Number in decimal (a Number without fraction has no decimals),
// Logical as "True"/"False", null as "".
std::string valueText(const Value& v);

// The value read as an integer: null and empty or non-numeric text read as 0, a Number is rounded.
int valueInt(const Value& v);

// The value read as a number: null and non-numeric text read as 0.
double valueNumber(const Value& v);

// The value read as a boolean: null reads as false, text "True"/"T"/"1" (any case) as true.
bool valueBool(const Value& v);

// The value converted for storing in a field of the given type and width: text is cut to the
// width (characters, not bytes), Short is kept within 16 bits (text that is not a number is null).
Value coerceValue(const Value& v, FieldType type, int width);

// Parses a whole decimal integer with optional blanks around it and an optional sign.
bool parseInteger(const std::string& text, int& out);

} // namespace kw::store
