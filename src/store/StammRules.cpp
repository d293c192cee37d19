/*
 * Keeps the search key SSNr of a sailor master record in step with its sail number. beforeEdit
 * remembers the upper-cased SNr in context_.memory, and beforePost compares against it and
 * rewrites SSNr with stammSsnr.
 */
#include "store/StammRules.h"

#include "store/Keys.h"
#include "store/RuleContext.h"
#include "util/TextCase.h"

namespace kw::store {

bool StammRules::beforeEdit(View& stamm) {
    context_.memory.stamm.sailNumber = util::upperCase(stamm.asText("SNr"));
    return true;
}

bool StammRules::beforePost(View& stamm) {
    // Only edits of stored records are compared; inserts pass unchanged.
    if (stamm.state() != ViewState::Edit) return true;
    if (util::upperCase(stamm.asText("SNr")) != context_.memory.stamm.sailNumber)
        stamm.setText("SSNr", stammSsnr(stamm.asText("SNr")));
    return true;
}

} // namespace kw::store
