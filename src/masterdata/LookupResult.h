#pragma once

#include <string>

namespace kw::masterdata {

// The answer of a club or boat-type lookup: found with the federation number or yardstick, nothing
// found ("Nil"), or several candidates the operator must choose from ("LBox").
struct LookupResult {
    enum class Status { Found, Nil, LBox };
    Status status = Status::Nil;
    std::string value; // the federation number or the yardstick when found

    bool found() const { return status == Status::Found; }
    // "Nil", "LBox" or the value found.
    std::string text() const {
        return status == Status::Found ? value : status == Status::Nil ? "Nil" : "LBox";
    }
};

} // namespace kw::masterdata
