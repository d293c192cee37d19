/*
 * Walks the arguments once and sorts each into positional, flag or valued option. After "--",
 * every argument is positional.
 */
#include "cli/VerbArguments.h"

namespace kw::cli {

VerbArguments VerbArguments::parse(const std::vector<std::string>& args, const std::set<std::string>& known,
                                   const std::set<std::string>& withValue) {
    VerbArguments parsed;
    bool onlyPositional = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!onlyPositional && arg == "--") {
            onlyPositional = true;
        } else if (!onlyPositional && withValue.count(arg)) {
            // An option with a value that comes last has no value. Only the first such option is
            // recorded.
            if (i + 1 < args.size())
                parsed.values[arg] = args[++i];
            else if (parsed.missingValue.empty())
                parsed.missingValue = arg;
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
