#include "exchange/StoreExchangeTarget.h"

#include "exchange/SectionTables.h"
#include "store/DataModule.h"

namespace kw::exchange {

namespace {

using store::View;
using store::ViewId;

// The views whose record rules an imported record passes, as one typed in would: the class page's
// view, the entry page's view (which gives every new entry its extra-crew record), the extra-crew,
// result and race protocol views.
ViewId viewIdOf(Section section) {
    switch (section) {
    case Section::Reg:
        return ViewId::Regatta;
    case Section::Kla:
        return ViewId::Klassen;
    case Section::Seg:
        return ViewId::Segler;
    case Section::Crw:
        return ViewId::Crew;
    case Section::Er:
        return ViewId::Ergeb;
    case Section::WfP:
        return ViewId::Wf;
    }
    return ViewId::Regatta;
}

bool setField(View& view, int field, const FieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return view.setText(field, *text);
    if (const auto* flag = std::get_if<bool>(&value)) return view.setBool(field, *flag);
    if (const auto* number = std::get_if<double>(&value)) return view.setNumber(field, *number);
    return view.setInt(field, std::get<int>(value));
}

bool carriesCrew(const ParsedRecord& record) {
    for (std::size_t i = 1; i < record.values.size(); ++i) {
        const auto& value = record.values[i];
        if (value && !std::get<std::string>(*value).empty()) return true;
    }
    return false;
}

} // namespace

StoreExchangeTarget::StoreExchangeTarget(store::DataModule& dataModule,
                                         std::function<void()> beforeFirstEntry)
    : dm_(dataModule), beforeFirstEntry_(std::move(beforeFirstEntry)),
      positions_(sectionsInFileOrder().size()) {}

StoreExchangeTarget::~StoreExchangeTarget() {
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
        try {
            if (it->view->isEditing()) it->view->cancel();
            it->view->setIndex(it->index);
            it->view->setFilter(it->filter);
            it->view->setFiltered(it->filtered);
        } catch (const std::exception&) {
            // A view that cannot take its old settings back keeps the unfiltered primary order.
        }
    }
}

View& StoreExchangeTarget::unfiltered(View& view) {
    for (const auto& kept : kept_)
        if (kept.view == &view) return view;
    kept_.push_back({&view, view.indexName(), view.filter(), view.filtered()});
    view.setFiltered(false);
    view.setIndex(std::string());
    if (!view.isOpen()) view.open();
    return view;
}

View& StoreExchangeTarget::viewFor(Section section) {
    return unfiltered(dm_.view(viewIdOf(section)));
}

void StoreExchangeTarget::store(const ParsedRecord& record) {
    if (record.section == Section::Seg && !entriesStarted_) {
        entriesStarted_ = true;
        if (beforeFirstEntry_) beforeFirstEntry_();
    }
    if (record.section == Section::Crw && !dm_.table(store::TableId::Crew).isOpen()) {
        // A regatta without the extra-crew table has nowhere to keep crew members 4 to 6.
        if (carriesCrew(record)) throw store::StoreError("the regatta has no extra-crew table");
        return;
    }
    View& view = viewFor(record.section);
    if (record.section == Section::Reg) return storeSettings(view, record);
    if (record.section == Section::Crw) return storeCrew(view, record);
    if (!view.insert()) throw store::StoreError("a new record was refused");
    assignAndPost(view, record);
}

void StoreExchangeTarget::storeSettings(View& view, const ParsedRecord& record) {
    view.first();
    bool started = view.isEmpty() ? view.insert() : view.edit();
    if (!started) throw store::StoreError("the settings record cannot be edited");
    assignAndPost(view, record);
}

void StoreExchangeTarget::storeCrew(View& view, const ParsedRecord& record) {
    std::string key = record.values[0] ? std::get<std::string>(*record.values[0]) : std::string();
    bool started = view.findKey({store::Value(key)}) ? view.edit() : view.insert();
    if (!started) throw store::StoreError("the extra-crew record cannot be edited");
    assignAndPost(view, record);
}

void StoreExchangeTarget::assignAndPost(View& view, const ParsedRecord& record) {
    std::vector<int>& positions = positions_[static_cast<std::size_t>(record.section)];
    if (positions.empty()) positions = tableFieldPositions(record.section, view.layout());
    try {
        for (std::size_t i = 0; i < record.values.size(); ++i) {
            if (!record.values[i] || positions[i] < 0) continue;
            if (!setField(view, positions[i], *record.values[i]))
                throw store::StoreError("the value of " +
                                        std::string(sectionLayout(record.section).fields[i].name) +
                                        " was refused");
        }
        if (!view.post()) throw store::StoreError("the record was refused");
    } catch (...) {
        view.cancel();
        throw;
    }
}

} // namespace kw::exchange
