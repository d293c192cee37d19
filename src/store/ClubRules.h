#pragma once

#include <string>

namespace kw::store {

class View;
struct RuleContext;

// The record rules of the club file (view Clubs; error number 505): a club needs an abbreviation,
// the same abbreviation with the same federation number is refused, and the key ClubIndex is the
// abbreviation with the lowest free two-digit suffix. Checked only when abbreviation or number
// changed (always for a new club).
class ClubRules {
public:
    explicit ClubRules(RuleContext& context) : context_(context) {}

    bool beforeEdit(View& clubs);
    bool beforeInsert(View& clubs);
    bool beforePost(View& clubs);
    void afterPost(View& clubs);

    static std::string emptyAbbreviationMessage();
    static std::string duplicateMessage(const std::string& abbreviation, const std::string& number);

private:
    bool checkAndBuildKey(View& clubs);

    RuleContext& context_;
    bool isNew_ = false;
};

} // namespace kw::store
