#pragma once

namespace kw::store {

class View;
struct RuleContext;

// The record rule of the sailor master (view Stamm): when the sail number of a stored sailor is
// changed, the search key SSNr (the sail number right-aligned in 10 characters) follows it.
class StammRules {
public:
    explicit StammRules(RuleContext& context) : context_(context) {}

    bool beforeEdit(View& stamm);
    bool beforePost(View& stamm);

private:
    RuleContext& context_;
};

} // namespace kw::store
