#pragma once

#include "store/ProtocolKeyList.h"
#include "store/ProtocolTimeCheck.h"

#include <optional>
#include <string>

namespace kw::store {

class View;
struct RuleContext;

// The record rules of the race protocol (view Wf): class, race number and status are required, the
// key KlWf is built from them (one protocol per valid race, numbered attempts for abandoned ones),
// the mean speed of the first boat is computed, and the time and date fields are checked as they
// are set.
class ProtocolRules {
public:
    explicit ProtocolRules(RuleContext& context);

    ProtocolKeyList& keys() { return keys_; }

    bool beforeEdit(View& wf);
    bool beforeInsert(View& wf);
    bool beforeDelete(View& wf);
    bool beforePost(View& wf);
    void afterPost(View& wf);
    void afterDelete(View& wf);
    void afterScroll(View& wf);
    bool fieldChange(View& wf, int field);

    static std::string noRaceNumberMessage();
    static std::string noStatusMessage();
    static std::string raceExistsMessage(const std::string& raceNumber);
    static std::string noAttemptLeftMessage(const std::string& raceNumber);
    static std::string finishBeforeStartMessage();
    static std::string dateDigitsMessage(const std::string& value);
    static std::string dateRangeMessage(const std::string& value);

private:
    std::optional<std::string> buildKey(View& wf);
    bool computeMeanSpeed(View& wf);
    void storeKey(View& wf, const std::string& key);
    bool timeFieldChanged(View& wf, int field);
    bool dateFieldChanged(View& wf, int field);

    RuleContext& context_;
    ProtocolKeyList keys_;
    ProtocolTimeCheck timeCheck_;
    bool postingNew_ = false;
};

} // namespace kw::store
