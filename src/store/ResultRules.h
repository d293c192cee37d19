#pragma once

#include "store/DataModule.h"
#include "store/ResultMirror.h"

namespace kw::store {

struct RuleContext;

// The record rules of the result views of the entry table: Seg (results page), SegZE (finishing
// order) and SegDr (lists and files). Seg takes no new records and runs the results page's pending
// field checks before a store; a result stored through any of them while a race is being entered is
// mirrored into Ergeb.
class ResultRules {
public:
    explicit ResultRules(RuleContext& context);

    bool beforeInsert(View& view, ViewId id);
    bool beforeEdit(View& view, ViewId id);
    bool beforePost(View& view, ViewId id);
    void afterPost(View& view, ViewId id);

    // True when one of the working result columns was set in the record being stored.
    static bool resultFieldModified(const View& view);

private:
    bool startTimeCounts(const View& view, ViewId id) const;
    bool primaryClassCounts(const View& view) const;

    RuleContext& context_;
    ResultMirror mirror_;
};

} // namespace kw::store
