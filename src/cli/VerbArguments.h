#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kw::cli {

// The arguments of a verb, split into positional arguments, options ("--name") and options with a
// value ("--name VALUE").
struct VerbArguments {
    std::vector<std::string> positional;
    std::set<std::string> options;
    std::map<std::string, std::string> values;
    std::string unknownOption; // the first option the verb does not know; empty when none
    std::string missingValue;  // the first option given without its value; empty when none

    // known: the options the verb accepts, with their leading "--"; withValue: those that take a value.
    static VerbArguments parse(const std::vector<std::string>& args, const std::set<std::string>& known,
                               const std::set<std::string>& withValue = {});
    bool has(const std::string& option) const {
        return options.count(option) > 0 || values.count(option) > 0;
    }
    // The value of an option, or "" when it was not given.
    std::string value(const std::string& option) const {
        auto it = values.find(option);
        return it == values.end() ? std::string() : it->second;
    }
};

} // namespace kw::cli
