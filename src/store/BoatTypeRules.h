#pragma once

#include <string>

namespace kw::store {

class View;
struct RuleContext;

// The record rules of the boat-type file (view Boote; error number 555): "Aktiv" is "x" or empty; a
// changed name or yardstick needs a name and a two- or three-digit yardstick, and then the key
// BootIndex is the name with the lowest free two-digit suffix and Ystick the yardstick as text.
class BoatTypeRules {
public:
    explicit BoatTypeRules(RuleContext& context) : context_(context) {}

    bool beforeEdit(View& boote);
    bool beforeInsert(View& boote);
    bool beforePost(View& boote);

    static std::string activeMessage();
    static std::string emptyNameMessage();
    static std::string noYardstickMessage();
    static std::string yardstickRangeMessage();

private:
    bool checkAndBuildKey(View& boote);

    RuleContext& context_;
    bool isNew_ = false;
};

} // namespace kw::store
