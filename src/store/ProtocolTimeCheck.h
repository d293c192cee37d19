#pragma once

#include <string>
#include <string_view>

namespace kw::platform {
class MessageBox;
}

namespace kw::store {

// The time check of the race protocol: start, end and the further time of a race are "hh:mm" with
// hours 00 to 23 and minutes 00 to 59. Shared by the protocol page and the record rules of the
// protocol table.
class ProtocolTimeCheck {
public:
    explicit ProtocolTimeCheck(platform::MessageBox& messages) : messages_(messages) {}

    // True for a valid time; otherwise shows the warning that says what is wrong.
    bool accept(std::string_view text);

    static std::string twoDigitsMessage(std::string_view text);
    static std::string rangeMessage(std::string_view text);

private:
    platform::MessageBox& messages_;
};

} // namespace kw::store
