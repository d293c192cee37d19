#include "cli/VerbArguments.h"

namespace kw::cli {

VerbArguments VerbArguments::parse(const std::vector<std::string>& args, const std::set<std::string>& known) {
    VerbArguments parsed;
    bool onlyPositional = false;
    for (const std::string& arg : args) {
        if (!onlyPositional && arg == "--") {
            onlyPositional = true;
        } else if (!onlyPositional && arg.size() > 1 && arg[0] == '-') {
            if (known.count(arg))
                parsed.options.insert(arg);
            else if (parsed.unknownOption.empty())
                parsed.unknownOption = arg;
        } else {
            parsed.positional.push_back(arg);
        }
    }
    return parsed;
}

} // namespace kw::cli
