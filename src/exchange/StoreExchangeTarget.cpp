/*
 * Import side. check validates each parsed record, with text lengths against the table's Alpha
 * fields, and counts records per section. checked then reserves table room from those counts, so
 * it comes after every check. store writes each record through the program's views so their record
 * rules apply, as for typed input. The first use of a view switches it to unfiltered primary
 * order, and the destructor restores the old settings in reverse. Crew lines whose entry is not
 * yet stored wait under the upper-cased key until the entry comes, or until finish, which comes
 * after the last store.
 */
#include "exchange/StoreExchangeTarget.h"

#include "exchange/SectionTables.h"
#include "store/DataModule.h"
#include "util/TextCase.h"
#include "util/Utf8.h"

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
    // Reached only by a value outside the enumerators.
    return ViewId::Regatta;
}

bool setField(View& view, int field, const FieldValue& value) {
    // The value is set by the alternative the variant holds. A false return is the view refusing
    // the value, which assignAndPost turns into an error.
    if (const auto* text = std::get_if<std::string>(&value)) return view.setText(field, *text);
    if (const auto* flag = std::get_if<bool>(&value)) return view.setBool(field, *flag);
    if (const auto* number = std::get_if<double>(&value)) return view.setNumber(field, *number);
    return view.setInt(field, std::get<int>(value));
}

bool carriesCrew(const ParsedRecord& record) {
    // Index 0 is the entry key. Any non-empty later value means the line holds crew, and these
    // values are read as text.
    for (std::size_t i = 1; i < record.values.size(); ++i) {
        const auto& value = record.values[i];
        if (value && !std::get<std::string>(*value).empty()) return true;
    }
    return false;
}

std::string entryKey(const ParsedRecord& record) {
    // An absent key gives an empty key.
    return record.values[0] ? std::get<std::string>(*record.values[0]) : std::string();
}

} // namespace

StoreExchangeTarget::StoreExchangeTarget(store::DataModule& dataModule,
                                         std::function<void()> beforeFirstEntry)
    : dm_(dataModule), beforeFirstEntry_(std::move(beforeFirstEntry)),
      positions_(sectionsInFileOrder().size()), checkedRecords_(sectionsInFileOrder().size()) {}

StoreExchangeTarget::~StoreExchangeTarget() {
    // Restores in reverse order of first use. A pending edit is cancelled before the index
    // changes, and exceptions are caught because a destructor must not throw.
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
    // Only the first call for a view saves its settings, so the destructor brings back the state
    // from before the import and not the unfiltered one.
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

void StoreExchangeTarget::check(const ParsedRecord& record) {
    // The count is taken before validation. check throws on the first text that is too long, so a
    // record that fails stops the import.
    ++checkedRecords_[static_cast<std::size_t>(record.section)];
    const store::TableLayout& layout = dm_.table(tableOf(record.section)).layout();
    std::vector<int>& positions = positions_[static_cast<std::size_t>(record.section)];
    // The positions are computed once per section and cached; assignAndPost uses the same cache.
    if (positions.empty()) positions = tableFieldPositions(record.section, layout);
    const auto& fields = sectionLayout(record.section).fields;
    for (std::size_t i = 0; i < record.values.size(); ++i) {
        if (!record.values[i] || positions[i] < 0) continue;
        const auto* text = std::get_if<std::string>(&*record.values[i]);
        const store::FieldDef& field = layout.field(positions[i]);
        if (!text || field.type != store::FieldType::Alpha) continue;
        // Width is compared in characters, not bytes. Example: a 21-character name in a 20-wide
        // Alpha field throws TooLong with an English and a German message.
        if (util::characterCount(*text) <= static_cast<std::size_t>(field.width)) continue;
        const std::string line = std::to_string(record.line);
        throw ExchangeReadError(
            record.section, record.line, std::string(fields[i].name),
            "line " + line + ", field " + std::string(fields[i].name) + ": \"" + *text +
                "\" is longer than the field's " + std::to_string(field.width) + " characters",
            ReadProblem::TooLong,
            "Zeile " + line + ": Der Wert \"" + *text + "\" im Feld " + std::string(fields[i].name) +
                " ist länger als " + std::to_string(field.width) + " Zeichen.");
    }
}

// The tables take the file's records without growing step by step: each gets room for as many records
// as the file has lines of its section (an entry's rules also give it an extra-crew record).
void StoreExchangeTarget::checked() {
    auto records = [&](Section section) { return checkedRecords_[static_cast<std::size_t>(section)]; };
    for (store::TableId id : store::kRegattaTables) {
        std::size_t rows = 0;
        for (Section section : sectionsInFileOrder())
            if (tableOf(section) == id) rows += records(section);
        // Each stored entry also gets an extra-crew record from its rules, so the crew table gets
        // room for the entries as well.
        if (id == store::TableId::Crew) rows += records(Section::Seg);
        store::Table& table = dm_.table(id);
        if (rows > 0 && table.isOpen()) table.reserve(rows);
    }
}

void StoreExchangeTarget::finish() {
    // Crew lines whose entry never came keep their own key.
    std::vector<std::string> order = std::move(waitingOrder_);
    for (const std::string& key : order) {
        auto it = waitingCrew_.find(key);
        // Keys whose entry came later were already stored and erased, so they are skipped.
        if (it == waitingCrew_.end()) continue;
        ParsedRecord record = std::move(it->second);
        waitingCrew_.erase(it);
        try {
            storeCrew(viewFor(Section::Crw), record);
        } catch (const ExchangeReadError&) {
            throw;
        } catch (const std::exception& e) {
            throw ExchangeReadError(Section::Crw, record.line, {},
                                    "line " + std::to_string(record.line) + ": " + e.what(),
                                    ReadProblem::Refused);
        }
    }
}

void StoreExchangeTarget::store(const ParsedRecord& record) {
    // The callback runs once, just before the first entry is written.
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
    if (record.section == Section::Crw) {
        // The entry's rules give it an empty crew record when it is stored, so the crew of an entry
        // that comes later waits for it.
        const std::string key = entryKey(record);
        // The entry already exists, so its crew record is there to edit now.
        if (dm_.table(store::TableId::Segler).findPrimary({store::Value(key)}))
            return storeCrew(view, record);
        const std::string waitingKey = util::upperCase(key);
        // Keys are upper-cased so that an entry differing only in case still matches. A second
        // crew line for the same key replaces the first but keeps the first one's place in the
        // order.
        if (!waitingCrew_.count(waitingKey)) waitingOrder_.push_back(waitingKey);
        waitingCrew_.insert_or_assign(waitingKey, record);
        return;
    }
    // The insert must come before assignAndPost, which only assigns and posts.
    if (!view.insert()) throw store::StoreError("a new record was refused");
    assignAndPost(view, record);
    if (record.section == Section::Seg && !waitingCrew_.empty()) {
        const std::string key = entryKey(record);
        auto it = waitingCrew_.find(util::upperCase(key));
        if (it == waitingCrew_.end()) return;
        ParsedRecord crew = std::move(it->second);
        waitingCrew_.erase(it);
        // The key takes the entry's spelling, so storeCrew finds the crew record the entry's rules
        // have just created and edits it. Example: crew "abc" waits as "ABC", entry "Abc" arrives,
        // and the crew is stored under "Abc".
        crew.values[0] = FieldValue(key);
        storeCrew(viewFor(Section::Crw), crew);
    }
}

void StoreExchangeTarget::storeSettings(View& view, const ParsedRecord& record) {
    view.first();
    // The settings table keeps one record: the first record is edited, or one is inserted when the
    // table is empty.
    bool started = view.isEmpty() ? view.insert() : view.edit();
    if (!started) throw store::StoreError("the settings record cannot be edited");
    assignAndPost(view, record);
}

void StoreExchangeTarget::storeCrew(View& view, const ParsedRecord& record) {
    std::string key = entryKey(record);
    // Edits the crew record that is already there, such as the one an entry's rules created, or
    // else inserts a new one.
    bool started = view.findKey({store::Value(key)}) ? view.edit() : view.insert();
    if (!started) throw store::StoreError("the extra-crew record cannot be edited");
    assignAndPost(view, record);
}

void StoreExchangeTarget::assignAndPost(View& view, const ParsedRecord& record) {
    std::vector<int>& positions = positions_[static_cast<std::size_t>(record.section)];
    // Same cache as check, built here when check never ran for this section.
    if (positions.empty()) positions = tableFieldPositions(record.section, view.layout());
    try {
        for (std::size_t i = 0; i < record.values.size(); ++i) {
            // Absent values and fields the table lacks leave the view's field as it is.
            if (!record.values[i] || positions[i] < 0) continue;
            if (!setField(view, positions[i], *record.values[i]))
                throw store::StoreError("the value of " +
                                        std::string(sectionLayout(record.section).fields[i].name) +
                                        " was refused");
        }
        if (!view.post()) throw store::StoreError("the record was refused");
    } catch (...) {
        // Any refusal or exception cancels the edit so the view is not left in edit state, then
        // passes the error on.
        view.cancel();
        throw;
    }
}

} // namespace kw::exchange
