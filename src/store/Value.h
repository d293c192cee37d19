#pragma once

// Field types and field values of the table store.
//
// A table has fixed fields of four types. A value in memory is a Value: null or the type's own
// representation (a text, a Short as int, a Logical as bool, a Number as double). Alpha text is UTF-8
// and an empty text is the null value, so an Alpha field holds either null or a non-empty text. Use
// the helpers below to turn values into text, integers, numbers and booleans the way views read them
// ("empty text reads as 0").
//
// A Value takes 16 bytes, as many records of a loaded table hold a value per field: a text of up to
// kInlineText bytes (codes, nations, sail numbers, times, places) is kept in the value itself, a
// longer one in a heap block of its own. Values copy, move and compare like std::string, int, bool
// and double: a copy of a long text copies its bytes; a moved-from value is null.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kw::store {

enum class FieldType { Alpha, Short, Logical, Number };

class Value {
public:
    enum class Kind : std::uint8_t { Null, Text, Short, Logical, Number };
    // The longest text kept in the value itself.
    static constexpr std::size_t kInlineText = 14;

    Value() noexcept { tag_[0] = Null; }
    Value(std::string_view text) { setText(text); }
    Value(const std::string& text) : Value(std::string_view(text)) {}
    Value(const char* text) : Value(std::string_view(text)) {}
    Value(int i) noexcept { store(Short, i); }
    Value(bool b) noexcept {
        tag_[0] = Logical;
        tag_[1] = b ? 1 : 0;
    }
    Value(double d) noexcept { store(Number, d); }
    // No other pointer becomes a Logical, and no null pointer a text.
    template <typename T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>) Value(T*)
    = delete;
    Value(std::nullptr_t) = delete;

    // Every form but a long text is copied as its 16 bytes.
    Value(const Value& other) {
        if (other.tag_[0] == HeapText)
            copyText(other);
        else
            std::memcpy(tag_, other.tag_, sizeof tag_);
    }
    Value(Value&& other) noexcept {
        std::memcpy(tag_, other.tag_, sizeof tag_);
        other.tag_[0] = Null;
    }
    Value& operator=(const Value& other) {
        if (this == &other) return *this;
        if (other.tag_[0] != HeapText) {
            release();
            std::memcpy(tag_, other.tag_, sizeof tag_);
            return *this;
        }
        // The new block is made before the old one goes, so a failure leaves this value as it was.
        Value copy(other);
        return *this = std::move(copy);
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            release();
            std::memcpy(tag_, other.tag_, sizeof tag_);
            other.tag_[0] = Null;
        }
        return *this;
    }
    ~Value() { release(); }

    Kind kind() const noexcept {
        switch (tag_[0]) {
        case InlineText:
        case HeapText:
            return Kind::Text;
        case Short:
            return Kind::Short;
        case Logical:
            return Kind::Logical;
        case Number:
            return Kind::Number;
        default:
            return Kind::Null;
        }
    }
    bool isNull() const noexcept { return tag_[0] == Null; }
    bool isText() const noexcept { return tag_[0] == InlineText || tag_[0] == HeapText; }
    bool isShort() const noexcept { return tag_[0] == Short; }
    bool isLogical() const noexcept { return tag_[0] == Logical; }
    bool isNumber() const noexcept { return tag_[0] == Number; }

    // The held value; each throws std::logic_error for a value of another kind. A text's view lives
    // as long as the value is neither changed nor moved.
    std::string_view text() const {
        if (tag_[0] == InlineText) return {tag_ + 2, static_cast<unsigned char>(tag_[1])};
        if (tag_[0] == HeapText) return {load<const char*>(8), load<std::uint32_t>(4)};
        wrongKind("a text");
    }
    int shortValue() const {
        if (tag_[0] != Short) wrongKind("a Short");
        return load<int>(8);
    }
    bool logical() const {
        if (tag_[0] != Logical) wrongKind("a Logical");
        return tag_[1] != 0;
    }
    double number() const {
        if (tag_[0] != Number) wrongKind("a Number");
        return load<double>(8);
    }

    // The same kind and the same value, a number to the bit: -0.0 is not 0.0, a NaN is itself.
    bool identical(const Value& other) const noexcept {
        // A text of up to kInlineText bytes is always inline, a longer one always on the heap.
        if (tag_[0] != other.tag_[0]) return false;
        switch (tag_[0]) {
        case InlineText:
            return tag_[1] == other.tag_[1] &&
                   std::memcmp(tag_ + 2, other.tag_ + 2, static_cast<unsigned char>(tag_[1])) == 0;
        case HeapText:
            return text() == other.text();
        case Short:
            return load<int>(8) == other.load<int>(8);
        case Logical:
            return tag_[1] == other.tag_[1];
        case Number:
            return load<std::uint64_t>(8) == other.load<std::uint64_t>(8);
        default:
            return true;
        }
    }

    // The same kind and the same value, numbers by ==: -0.0 equals 0.0, a NaN equals nothing.
    friend bool operator==(const Value& a, const Value& b) noexcept;
    // Orders by kind (null, text, Short, Logical, Number), then by value: texts byte by byte as
    // std::string does, numbers by <.
    friend bool operator<(const Value& a, const Value& b) noexcept;

private:
    // tag_[0] says what the value holds. An inline text keeps its length in tag_[1] and its bytes
    // from tag_[2]; a heap text its length at byte 4 and its block at byte 8; a Logical sits in
    // tag_[1], a Short and a Number at byte 8.
    enum Tag : char { Null, InlineText, HeapText, Short, Logical, Number };

    template <typename T> void store(Tag tag, T v) noexcept {
        tag_[0] = tag;
        std::memcpy(tag_ + 8, &v, sizeof v);
    }
    template <typename T> T load(std::size_t at) const noexcept {
        T v;
        std::memcpy(&v, tag_ + at, sizeof v);
        return v;
    }
    void setText(std::string_view text);
    void copyText(const Value& other);
    void release() noexcept {
        if (tag_[0] == HeapText) delete[] load<char*>(8);
    }
    [[noreturn]] void wrongKind(const char* wanted) const;

    alignas(8) char tag_[16];
};

static_assert(sizeof(Value) == 16);

using Record = std::vector<Value>;

// Writes the value for messages and test output: null, a text in quotes, a Logical as True/False.
std::ostream& operator<<(std::ostream& out, const Value& v);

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
bool parseInteger(std::string_view text, int& out);

} // namespace kw::store
