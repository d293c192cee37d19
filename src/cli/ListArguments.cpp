#include "cli/ListArguments.h"

#include "util/IntegerText.h"

#include <algorithm>

namespace kw::cli {

namespace {

// A whole number of one to three digits between low and high.
std::optional<int> numberIn(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 3 || !util::isDigitsOnly(text)) return std::nullopt;
    const auto n = util::parseInteger(text);
    if (!n || *n < low || *n > high) return std::nullopt;
    return int(*n);
}

// "N" or "M:1,2,3": the classes in ascending order.
std::optional<std::vector<int>> classList(const std::string& text) {
    std::vector<int> classes;
    if (text.rfind("M:", 0) != 0) {
        const auto n = numberIn(text, 1, 15);
        if (!n) return std::nullopt;
        return std::vector<int>{*n};
    }
    std::size_t start = 2;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const auto n = numberIn(text.substr(start, end - start), 1, 15);
        if (!n) return std::nullopt;
        classes.push_back(*n);
        start = end + 1;
    }
    std::sort(classes.begin(), classes.end());
    classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
    return classes;
}

} // namespace

std::set<std::string> ListArguments::flags() {
    return {"--english", "--no-club", "--home-town"};
}

std::set<std::string> ListArguments::withValue() {
    return {"--list", "--class", "--race", "--status", "--settings", "--print-of", "--boats"};
}

std::optional<ListArguments> ListArguments::read(const VerbArguments& parsed, std::string& error,
                                                 std::optional<int> defaultKind) {
    ListArguments a;
    if (!parsed.has("--list") && !defaultKind) {
        error = "--list is missing";
        return std::nullopt;
    }
    if (!parsed.has("--class")) {
        error = "--class is missing";
        return std::nullopt;
    }
    if (parsed.has("--list")) {
        const auto kind = numberIn(parsed.value("--list"), 1, 999);
        if (!kind) {
            error = "--list takes the number of a list kind";
            return std::nullopt;
        }
        a.options.kind = *kind;
    } else {
        a.options.kind = *defaultKind;
    }
    const auto classes = classList(parsed.value("--class"));
    if (!classes) {
        error = "--class takes a class number from 1 to 15, or M: and class numbers separated by commas";
        return std::nullopt;
    }
    a.options.classes = *classes;
    if (parsed.has("--race")) {
        const auto race = numberIn(parsed.value("--race"), 1, 15);
        if (!race) {
            error = "--race takes a race number from 1 to 15";
            return std::nullopt;
        }
        a.options.race = *race;
    }
    if (parsed.has("--status")) {
        const auto status = numberIn(parsed.value("--status"), 0, 2);
        if (!status) {
            error = "--status takes 0, 1 or 2";
            return std::nullopt;
        }
        a.options.resultStatus = *status;
    }
    if (parsed.has("--print-of")) {
        const std::string v = parsed.value("--print-of");
        const char* names[] = {"club", "boat", "yardstick", "orc"};
        const auto it = std::find(std::begin(names), std::end(names), v);
        if (it == std::end(names)) {
            error = "--print-of takes club, boat, yardstick or orc";
            return std::nullopt;
        }
        a.options.printOf = int(it - std::begin(names));
    }
    if (parsed.has("--boats")) {
        const std::string v = parsed.value("--boats");
        if (v == "all") {
            a.options.boatSelection = 1;
        } else if (v == "third") {
            a.options.boatSelection = 2;
        } else if (const auto n = numberIn(v, 1, 500)) {
            a.options.boatSelection = 3;
            a.options.firstBoats = *n;
        } else {
            error = "--boats takes all, third or a count from 1 to 500";
            return std::nullopt;
        }
    }
    a.options.withoutClubAndDsv = parsed.has("--no-club");
    a.options.helmsmanHomeTown = parsed.has("--home-town");
    a.english = parsed.has("--english");
    a.settings = parsed.value("--settings");
    return a;
}

} // namespace kw::cli
