#pragma once

// Field types and field values of the table store.
//
// A table has fixed fields of four types. A value in memory is a Value: null or the type's own
// representation (a text, a Short as int, a Logical as bool, a Number as double). Alpha text is UTF-8
// and an empty text is the null value, so an Alpha field holds either null or a non-empty text. Use
// the helpers below to turn values into text, integers, numbers and booleans the way views read them
// ("empty text reads as 0").
//
// A Value takes 8 bytes, as many records of a loaded table hold a value per field. A Number is its
// double's 64 bits (with the top 13 flipped); every other kind is kept in bit patterns no Number
// uses: those of a negative quiet NaN. A Number that is a NaN is therefore kept as the one quiet NaN
// 0x7FF8000000000000 (it stays a NaN, its sign and payload are not kept); every other double keeps
// its bits, -0.0 too. A text of up to kInlineText bytes (codes, nations, sail numbers, places) is
// kept in the value itself, a longer one in a heap block of its own. Values copy, move and compare
// like std::string, int, bool and double: a copy of a long text copies its bytes; a moved-from value
// is null.

#include <array>
#include <bit>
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
    static constexpr std::size_t kInlineText = 6;

    Value() noexcept : bits_(kNull) {}
    Value(std::string_view text) { setText(text); }
    Value(const std::string& text) : Value(std::string_view(text)) {}
    Value(const char* text) : Value(std::string_view(text)) {}
    Value(int i) noexcept : bits_(kShort | static_cast<std::uint32_t>(i)) {}
    Value(bool b) noexcept : bits_(kLogical | (b ? 1u : 0u)) {}
    Value(double d) noexcept : bits_((d != d ? kNaN : std::bit_cast<std::uint64_t>(d)) ^ kFlip) {}
    // No other pointer becomes a Logical, and no null pointer a text.
    template <typename T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>) Value(T*)
    = delete;
    Value(std::nullptr_t) = delete;

    // Every form but a long text is copied as its 8 bytes.
    Value(const Value& other) {
        if (other.isHeapText())
            copyText(other);
        else
            bits_ = other.bits_;
    }
    Value(Value&& other) noexcept : bits_(other.bits_) { other.bits_ = kNull; }
    Value& operator=(const Value& other) {
        if (this == &other) return *this;
        if (!other.isHeapText()) {
            release();
            bits_ = other.bits_;
            return *this;
        }
        // The new block is made before the old one goes, so a failure leaves this value as it was.
        Value copy(other);
        return *this = std::move(copy);
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            release();
            bits_ = other.bits_;
            other.bits_ = kNull;
        }
        return *this;
    }
    ~Value() { release(); }

    Kind kind() const noexcept { return bits_ >= kNumber ? Kind::Number : kKinds[bits_ >> 45]; }
    bool isNull() const noexcept { return bits_ == kNull; }
    bool isText() const noexcept { return isHeapText() || (bits_ >= kInline && bits_ < kNumber); }
    bool isShort() const noexcept { return (bits_ >> 32) == (kShort >> 32); }
    bool isLogical() const noexcept { return (bits_ >> 1) == (kLogical >> 1); }
    bool isNumber() const noexcept { return bits_ >= kNumber; }

    // The held value; each throws std::logic_error for a value of another kind. A text's view lives
    // as long as the value is neither changed nor moved (a short text's bytes are in the value).
    std::string_view text() const {
        if (isHeapText()) return heapText();
        if (bits_ < kInline || bits_ >= kNumber) wrongKind("a text");
        return {reinterpret_cast<const char*>(&bits_), static_cast<std::size_t>((bits_ >> 48) - 1)};
    }
    int shortValue() const {
        if (!isShort()) wrongKind("a Short");
        return static_cast<int>(static_cast<std::uint32_t>(bits_));
    }
    bool logical() const {
        if (!isLogical()) wrongKind("a Logical");
        return (bits_ & 1) != 0;
    }
    double number() const {
        if (!isNumber()) wrongKind("a Number");
        return std::bit_cast<double>(bits_ ^ kFlip);
    }

    // The same kind and the same value, a number to the bit: -0.0 is not 0.0, a NaN is itself.
    bool identical(const Value& other) const noexcept {
        // A text of up to kInlineText bytes is always inline (its unused bytes zero), a longer one
        // always on the heap; every other form is its bits.
        if (bits_ == other.bits_) return true;
        return isHeapText() && other.isHeapText() && heapText() == other.heapText();
    }

    // The same kind and the same value, numbers by ==: -0.0 equals 0.0, a NaN equals nothing.
    friend bool operator==(const Value& a, const Value& b) noexcept {
        if (a.isNumber() && b.isNumber())
            return std::bit_cast<double>(a.bits_ ^ kFlip) == std::bit_cast<double>(b.bits_ ^ kFlip);
        return a.identical(b);
    }
    // Orders by kind (null, text, Short, Logical, Number), then by value: texts byte by byte as
    // std::string does, numbers by <.
    friend bool operator<(const Value& a, const Value& b) noexcept;

private:
    // The forms by their bits, from the lowest: a heap text, the address of its block (below 2^47,
    // so that leak checkers see the block referenced); null; a Short in the low 32 bits; a Logical in
    // bit 0; an inline text, its length plus one in bits 48-50 and its bytes in the low six bytes (in
    // memory order, unused ones zero); a Number, its double's bits with the top 13 flipped. No Number
    // is below 2^51: that is the double of a negative quiet NaN.
    static constexpr std::uint64_t kAddress = (std::uint64_t(1) << 47) - 1;
    static constexpr std::uint64_t kNull = std::uint64_t(1) << 47;
    static constexpr std::uint64_t kShort = kNull | std::uint64_t(1) << 46;
    static constexpr std::uint64_t kLogical = kShort | std::uint64_t(1) << 45;
    static constexpr std::uint64_t kInline = std::uint64_t(1) << 48;
    static constexpr std::uint64_t kNumber = std::uint64_t(1) << 51;
    static constexpr std::uint64_t kFlip = 0xFFF8000000000000;
    static constexpr std::uint64_t kNaN = 0x7FF8000000000000; // before the flip

    // The kind of a value that is no Number by its bits 45-50.
    static constexpr std::array<Kind, 64> kKinds = [] {
        std::array<Kind, 64> kinds{};
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const std::uint64_t bits = std::uint64_t(i) << 45;
            kinds[i] = bits < kNull || bits >= kInline ? Kind::Text
                       : bits >= kLogical              ? Kind::Logical
                       : bits >= kShort                ? Kind::Short
                                                       : Kind::Null;
        }
        return kinds;
    }();

    bool isHeapText() const noexcept { return bits_ < kNull; }
    // A heap block holds the length in its first byte, or 255 there and the length in the next
    // sizeof(std::size_t) bytes, then the text's bytes.
    std::string_view heapText() const noexcept {
        const char* block = reinterpret_cast<const char*>(bits_);
        const auto n = static_cast<unsigned char>(block[0]);
        if (n != 255) return {block + 1, n};
        std::size_t size;
        std::memcpy(&size, block + 1, sizeof size);
        return {block + 1 + sizeof size, size};
    }
    void setText(std::string_view text);
    void copyText(const Value& other);
    void release() noexcept {
        if (isHeapText()) delete[] reinterpret_cast<char*>(bits_);
    }
    [[noreturn]] void wrongKind(const char* wanted) const;

    std::uint64_t bits_;
};

// An inline text's bytes are read in place, in the order of the value's bytes in memory.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(Value) == 8);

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
