#pragma once

#include "cli/VerbArguments.h"
#include "lists/ListOptions.h"

#include <optional>
#include <set>
#include <string>

namespace kw::cli {

// The print page's choices as options of the verbs that write its lists and files (pdf, text, html,
// entry-file, certificate-file): one parser, so that every verb reads an option the same way.
struct ListArguments {
    lists::ListOptions options;
    bool english = false; // --english: English captions whatever the regatta's list language
    std::string settings; // --settings INI: the organising club and pictures

    // The options without a value and those with one, for VerbArguments::parse.
    static std::set<std::string> flags();
    static std::set<std::string> withValue();

    // Reads --list (unless the verb fixes the kind: fixedKind), --class, --race, --status,
    // --print-of, --boats, --no-club, --home-town, --english and --settings; `error` says what was
    // wrong.
    static std::optional<ListArguments> read(const VerbArguments& parsed, std::string& error,
                                             std::optional<int> defaultKind = std::nullopt);
};

} // namespace kw::cli
