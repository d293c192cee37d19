#pragma once

#include <string>

namespace kw::cli {

struct ListArguments;
struct PrintSettings;
struct Streams;

// The print page's choices that a list or file verb keeps (the result status and end-of-list
// choices stored with the classes, the boat selection and team discards of the settings file) are
// stored only after the list or file was written: a verb that fails leaves the group and the
// settings file as they were. The group is opened once more and the same choices are set on its
// print page, which stores them as it did in the verb's own run. `groupChanged`: the verb's run
// stored choices with the classes. False, with the reason on standard error, when they could not
// be stored.
bool storePrintChoices(const std::string& group, const ListArguments& list, bool groupChanged,
                       const PrintSettings& settings, Streams& streams);

} // namespace kw::cli
