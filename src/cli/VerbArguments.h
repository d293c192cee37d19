#pragma once

#include <set>
#include <string>
#include <vector>

namespace kw::cli {

// The arguments of a verb, split into positional arguments and options ("--name").
struct VerbArguments {
    std::vector<std::string> positional;
    std::set<std::string> options;
    std::string unknownOption; // the first option the verb does not know; empty when none

    // known: the options the verb accepts, with their leading "--".
    static VerbArguments parse(const std::vector<std::string>& args, const std::set<std::string>& known);
    bool has(const std::string& option) const { return options.count(option) > 0; }
};

} // namespace kw::cli
