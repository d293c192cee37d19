#pragma once

#include "entry/EntryLinks.h"

#include <functional>

namespace kw::store {
class ClassParams;
class DataModule;
class RecordRules;
} // namespace kw::store

namespace kw::entry {

// The entry window's links to the record rules of the store and to the regatta's changed flag.
class RuleLinks : public EntryLinks {
public:
    RuleLinks(store::DataModule& dm, store::ClassParams& params, store::RecordRules& rules)
        : dm_(dm), params_(params), rules_(rules) {}

    // Marks the open regatta changed (the file group's flag).
    std::function<void()> onMarkChanged;

    bool classNumberAccepted(store::View& klassen, const std::string& text) override;
    void rebuildClassParams() override;
    bool entryKeyAccepted(store::View& segler, const std::string& sailNumberText, int pageClass) override;
    void primaryClassChanged(int newClass) override;
    void renumber(store::View& segler, bool fromFirst) override;
    void recountEntries() override;
    void protocolClassLoaded() override;
    void markChanged() override;

private:
    store::DataModule& dm_;
    store::ClassParams& params_;
    store::RecordRules& rules_;
};

} // namespace kw::entry
