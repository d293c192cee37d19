/*
 * Connects the rule objects to the events of each view and marks the regatta changed after posts
 * and deletes. The constructor builds one RuleContext that all rule objects share. install()
 * assigns the handlers view by view, and regattaClosed() resets the shared memory and the protocol
 * key list between regattas. Handlers are assigned, not added, so a later assignment to the same
 * event replaces an earlier one.
 */
#include "store/RecordRules.h"

namespace kw::store {

// The rule objects hold references into context_ and into each other. rebuild_ gets crewRows_,
// classRules_ gets classNumberCheck_ and rebuild_, and entryRules_ gets entryKeyCheck_, crewRows_
// and numbering_.
RecordRules::RecordRules(DataModule& dm, ClassParams& params, platform::MessageBox& messages,
                         util::ErrorContext& errors)
    : context_{dm, params, messages, errors, &defaultLinks_, {}, {}, {}}, crewRows_(context_), numbering_(dm),
      rebuild_(context_, crewRows_), classNumberCheck_(dm, params, messages), entryKeyCheck_(dm, messages),
      classRules_(context_, classNumberCheck_, rebuild_),
      entryRules_(context_, entryKeyCheck_, crewRows_, numbering_), resultRules_(context_),
      protocolRules_(context_), clubRules_(context_), boatTypeRules_(context_), stammRules_(context_) {}

void RecordRules::install() {
    installRegatta();
    installClasses();
    installEntries();
    installResults();
    installProtocols();
    installMasterFiles();
}

void RecordRules::regattaClosed() {
    // Clearing the keys keeps a closed regatta's KlWf values from counting as taken in the next
    // one.
    context_.memory = RememberedValues{};
    protocolRules_.keys().clear();
}

void RecordRules::markUnlessLoading() {
    // While class params are loading, posts do not mark the regatta changed.
    if (!context_.state.classParamsLoading) context_.markChanged();
}

void RecordRules::markOnPost(ViewId id, bool unlessLoading) {
    view(id).events().afterPost = [this, unlessLoading](View&) {
        unlessLoading ? markUnlessLoading() : context_.markChanged();
    };
}

void RecordRules::markOnDelete(ViewId id) {
    view(id).events().afterDelete = [this](View&) { context_.markChanged(); };
}

void RecordRules::installRegatta() {
    view(ViewId::Regatta).events().afterPost = [this](View&) {
        // The flag is reset on every post, so one setting marks only the next post.
        // takeNewRegattaPost is called on every post whenever it is set, even when flagged is
        // already true, so what it takes is consumed either way.
        const bool flagged = context_.state.regattaPostMarksChanged;
        context_.state.regattaPostMarksChanged = false;
        const bool firstOfNew = context_.links.takeNewRegattaPost && context_.links.takeNewRegattaPost();
        if (flagged || firstOfNew) context_.markChanged();
    };
}

void RecordRules::installClasses() {
    ViewEvents& e = view(ViewId::Klassen).events();
    e.beforeEdit = [this](View& v) { return classRules_.beforeEdit(v); };
    e.beforeInsert = [this](View& v) { return classRules_.beforeInsert(v); };
    e.beforePost = [this](View& v) { return classRules_.beforePost(v); };
    e.afterPost = [this](View& v) {
        classRules_.afterPost(v);
        markUnlessLoading();
    };
    e.beforeDelete = [this](View& v) { return classRules_.beforeDelete(v); };
    e.afterCancel = [this](View& v) { classRules_.afterCancel(v); };
    ViewEvents& k = view(ViewId::Klass).events();
    // Klass gets a copy of Klassen's beforeDelete handler as it stands at this point. Klass posts
    // always mark changed, even while loading.
    k.beforeDelete = e.beforeDelete;
    markOnPost(ViewId::Klass, false);
    // Set last, so this afterDelete serves both views and replaces any earlier one.
    for (ViewId id : {ViewId::Klassen, ViewId::Klass})
        view(id).events().afterDelete = [this](View& v) {
            classRules_.afterDelete(v);
            context_.markChanged();
        };
}

void RecordRules::installEntries() {
    ViewEvents& e = view(ViewId::Segler).events();
    e.beforeEdit = [this](View& v) { return entryRules_.beforeEdit(v); };
    e.beforeInsert = [this](View& v) { return entryRules_.beforeInsert(v); };
    e.onNewRecord = [this](View& v) { entryRules_.onNewRecord(v); };
    e.beforePost = [this](View& v) { return entryRules_.beforePost(v); };
    e.afterPost = [this](View& v) { entryRules_.afterPost(v); };
    e.beforeDelete = [this](View& v) { return entryRules_.beforeDelete(v); };
    e.afterDelete = [this](View& v) { entryRules_.afterDelete(v); };
    e.afterCancel = [this](View& v) { entryRules_.afterCancel(v); };
    // The entry detail views only mark the regatta changed on post.
    for (ViewId id : {ViewId::SeSta, ViewId::SeGr, ViewId::SeMei, ViewId::Crew})
        markOnPost(id, false);
}

void RecordRules::installResults() {
    // The same handlers go to all three result views, each capturing its view id so resultRules_
    // knows which view fired.
    for (ViewId id : {ViewId::Seg, ViewId::SegZE, ViewId::SegDr}) {
        ViewEvents& e = view(id).events();
        e.beforeInsert = [this, id](View& v) { return resultRules_.beforeInsert(v, id); };
        e.beforeEdit = [this, id](View& v) { return resultRules_.beforeEdit(v, id); };
        e.beforePost = [this, id](View& v) { return resultRules_.beforePost(v, id); };
        e.afterPost = [this, id](View& v) { resultRules_.afterPost(v, id); };
    }
    // Deletes in Seg always mark; Ergeb posts mark unless class params are loading.
    markOnDelete(ViewId::Seg);
    markOnPost(ViewId::Ergeb, true);
}

void RecordRules::installProtocols() {
    ViewEvents& e = view(ViewId::Wf).events();
    e.beforeEdit = [this](View& v) { return protocolRules_.beforeEdit(v); };
    e.beforeInsert = [this](View& v) { return protocolRules_.beforeInsert(v); };
    e.beforeDelete = [this](View& v) { return protocolRules_.beforeDelete(v); };
    e.beforePost = [this](View& v) { return protocolRules_.beforePost(v); };
    e.afterPost = [this](View& v) {
        protocolRules_.afterPost(v);
        markUnlessLoading();
    };
    // Deletes always mark the regatta changed, while posts do so only outside loading.
    e.afterDelete = [this](View& v) {
        protocolRules_.afterDelete(v);
        context_.markChanged();
    };
    e.afterScroll = [this](View& v) { protocolRules_.afterScroll(v); };
    e.fieldChange = [this](View& v, int field) { return protocolRules_.fieldChange(v, field); };
}

// Clubs, Boote and Stamm get only the rule handlers here, with no change mark.
void RecordRules::installMasterFiles() {
    ViewEvents& c = view(ViewId::Clubs).events();
    c.beforeEdit = [this](View& v) { return clubRules_.beforeEdit(v); };
    c.beforeInsert = [this](View& v) { return clubRules_.beforeInsert(v); };
    c.beforePost = [this](View& v) { return clubRules_.beforePost(v); };
    c.afterPost = [this](View& v) { clubRules_.afterPost(v); };
    ViewEvents& b = view(ViewId::Boote).events();
    b.beforeEdit = [this](View& v) { return boatTypeRules_.beforeEdit(v); };
    b.beforeInsert = [this](View& v) { return boatTypeRules_.beforeInsert(v); };
    b.beforePost = [this](View& v) { return boatTypeRules_.beforePost(v); };
    ViewEvents& s = view(ViewId::Stamm).events();
    s.beforeEdit = [this](View& v) { return stammRules_.beforeEdit(v); };
    s.beforePost = [this](View& v) { return stammRules_.beforePost(v); };
}

} // namespace kw::store
