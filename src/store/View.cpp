/*
 * Keeps a cursor over a shared Table: a sorted list of the ids of records that pass the filter, in
 * the order of the chosen index, plus a current record, an edit buffer and eof/bof flags. open()
 * and refresh() rebuild that list from the table. Moves go through scrollTo or scrollToRecord,
 * which run the scroll events and tell the display listeners. Values are set in buffer_ and reach
 * the table only on post(), and any move or reorder first posts or cancels the edit through
 * checkBrowseMode. Changes the table reports arrive in recordChanging, which patches the list in
 * place and keeps the current row in step; a reload arrives in tableReset.
 */
#include "store/View.h"

#include "util/TextCase.h"
#include "util/Utf8.h"

#include <algorithm>

namespace kw::store {

namespace {
// A null Value that value() can return by reference when there is no current record; being static,
// the reference stays valid after the call.
const Value& nullValue() {
    static const Value v;
    return v;
}
} // namespace

// Registers with the table so that its changes reach recordChanging and tableReset; the destructor
// detaches again.
View::View(std::string name, Table& table) : name_(std::move(name)), table_(table) {
    table_.attach(this);
}

View::~View() {
    table_.detach(this);
}

void View::checkOpen() const {
    if (!isOpen()) throw StoreError("View " + name_ + " is not open");
}

// --- open and close

void View::open() {
    if (isOpen()) return;
    if (!table_.isOpen()) throw StoreError("Table " + table_.name() + " of view " + name_ + " is not open");
    // An index name the table no longer has falls back to primary order instead of failing the
    // open.
    if (!table_.hasIndex(indexName_)) indexName_.clear();
    state_ = ViewState::Browse;
    rebuild();
    // setPos after rebuild makes current_ the first id of the new list; on an empty list current_
    // is left as it was and eof is set below.
    setPos(0);
    bof_ = true;
    eof_ = isEmpty();
    if (events_.afterScroll) events_.afterScroll(*this);
    displayChanged();
}

void View::close() {
    if (!isOpen()) return;
    // beforeClose still sees an open view; the edit buffer is then dropped without posting.
    if (events_.beforeClose) events_.beforeClose(*this);
    state_ = ViewState::Inactive;
    buffer_.clear();
    list_.clear();
    setPos(0);
    eof_ = bof_ = true;
    if (events_.afterClose) events_.afterClose(*this);
    displayChanged();
}

// --- order

void View::rebuild() {
    // Walks the table's full order for the index and keeps only the ids that pass the filter; the
    // source is already sorted, so assignSorted takes the result without sorting again. With the
    // filter off every record passes and the list equals the table's order.
    const OrderedIds& source = table_.ordered(indexName_);
    std::vector<RecordId> ids;
    ids.reserve(source.size());
    const auto& records = table_.records();
    for (RecordId id : source.ids())
        if (passes(records[id])) ids.push_back(id);
    // The list gets the index's record order so that find, insert and erase in recordChanging
    // compare records the same way the list was sorted.
    list_ = OrderedIds(table_.orderOf(indexName_));
    list_.assignSorted(std::move(ids));
}

std::size_t View::pos() const {
    if (!posKnown_) {
        pos_ = list_.find(table_.record(current_), current_, table_.records());
        // A current record that is not in the list falls back to the first row.
        if (pos_ == OrderedIds::npos) pos_ = 0;
        posKnown_ = true;
    }
    return pos_;
}

void View::setPos(std::size_t pos) {
    // Clamps to the last row, e.g. setPos(10) on a 4-row list gives row 3; an empty list gives 0
    // and leaves current_ unchanged.
    pos_ = list_.size() ? std::min(pos, list_.size() - 1) : 0;
    posKnown_ = true;
    if (list_.size()) current_ = list_.at(pos_);
}

std::size_t View::positionOf(RecordId id) const {
    // Testing liveness and the filter first avoids searching for a record that cannot be in the
    // list.
    if (!table_.isLive(id) || !passes(table_.record(id))) return OrderedIds::npos;
    return list_.find(table_.record(id), id, table_.records());
}

void View::refresh() {
    checkOpen();
    // Bookmark and old row are taken before rebuild, because pos() searches the old list.
    Bookmark mark = bookmark();
    std::size_t oldPos = isEmpty() ? 0 : pos();
    rebuild();
    std::size_t pos = mark.valid ? positionOf(mark.id) : OrderedIds::npos;
    // The bookmarked record's new row wins; if it is gone or filtered out, the old row number is
    // kept and clamped, e.g. row 7 of a list that shrank to 5 rows becomes row 4.
    setPos(pos != OrderedIds::npos ? pos : oldPos);
    if (isEmpty()) eof_ = bof_ = true;
    displayChanged();
}

void View::setIndex(const std::string& indexName) {
    // The name is checked against the table only when the table is open; open() later clears a
    // name the table lacks.
    if (!indexName.empty() && table_.isOpen() && !table_.hasIndex(indexName))
        throw StoreError("Table " + table_.name() + " has no index " + indexName);
    // An unchanged name neither rebuilds nor touches a pending edit.
    if (indexName == indexName_) return;
    if (isOpen()) checkBrowseMode();
    indexName_ = indexName;
    if (isOpen()) refresh();
}

void View::setFilter(const std::string& expression) {
    // Parsing first means a bad expression throws before any state changes.
    Filter parsed = Filter::parse(expression, layout());
    if (isOpen()) checkBrowseMode();
    filterText_ = expression;
    filter_ = std::move(parsed);
    // A new filter on an unfiltered view does not rebuild; it takes effect with setFiltered(true).
    if (isOpen() && filtered_) {
        refresh();
        first();
    }
}

void View::setFiltered(bool on) {
    if (on == filtered_) return;
    if (isOpen()) checkBrowseMode();
    filtered_ = on;
    // Switching the filter rebuilds and goes to the first row instead of keeping the old position.
    if (isOpen()) {
        refresh();
        first();
    }
}

// --- moving

void View::checkBrowseMode() {
    // A changed record is posted, and a refused post throws with the edit still in place; an
    // unchanged one is cancelled, and a cancel refused by beforeCancel leaves the view editing.
    if (!isEditing()) return;
    if (recordModified_) {
        if (!post()) throw StoreError("The record of view " + name_ + " could not be stored");
    } else {
        cancel();
    }
}

bool View::scrollTo(std::size_t pos) {
    checkOpen();
    checkBrowseMode();
    // A veto returns false with row and flags untouched.
    if (events_.beforeScroll && !events_.beforeScroll(*this)) return false;
    setPos(pos);
    afterMove();
    return true;
}

bool View::scrollToRecord(RecordId id) {
    // Jumps by id without searching the list: the row is marked unknown and found by pos() only
    // when needed. Callers check open, editing, liveness and the filter before calling.
    if (events_.beforeScroll && !events_.beforeScroll(*this)) return false;
    current_ = id;
    posKnown_ = false;
    afterMove();
    return true;
}

void View::afterMove() {
    if (events_.afterScroll) events_.afterScroll(*this);
    displayChanged();
}

void View::first() {
    if (!scrollTo(0)) return;
    // Flags change only after a successful scroll, so a vetoed move keeps them; on an empty view
    // both end true.
    bof_ = true;
    eof_ = isEmpty();
}

void View::last() {
    if (!scrollTo(isEmpty() ? 0 : list_.size() - 1)) return;
    eof_ = true;
    bof_ = isEmpty();
}

bool View::next() {
    checkOpen();
    checkBrowseMode();
    // bof is cleared even when the move fails below.
    bof_ = false;
    // At the last row this only sets eof and returns false, without running the scroll events; on
    // an empty view the test is true as well.
    if (pos() + 1 >= list_.size()) {
        eof_ = true;
        return false;
    }
    if (!scrollTo(pos() + 1)) return false;
    eof_ = false;
    return true;
}

bool View::prior() {
    checkOpen();
    checkBrowseMode();
    eof_ = false;
    // isEmpty is tested first so an empty view reports bof without moving.
    if (isEmpty() || pos() == 0) {
        bof_ = true;
        return false;
    }
    if (!scrollTo(pos() - 1)) return false;
    bof_ = false;
    return true;
}

bool View::moveToRow(int row) {
    checkOpen();
    // Rows outside 0..recordCount()-1 return false without moving.
    if (row < 0 || static_cast<std::size_t>(row) >= list_.size()) return false;
    if (!scrollTo(static_cast<std::size_t>(row))) return false;
    // Unlike first() and last(), a successful move clears both flags even at the first or last
    // row.
    eof_ = bof_ = false;
    return true;
}

const Record& View::recordAt(int row) const {
    checkOpen();
    if (row < 0 || static_cast<std::size_t>(row) >= list_.size())
        throw StoreError("No row " + std::to_string(row));
    // Reads the stored record, so while this view edits that row it shows the stored values, not
    // the buffer.
    return table_.record(list_.at(static_cast<std::size_t>(row)));
}

Bookmark View::bookmark() const {
    // A closed or empty view gives an invalid bookmark, which gotoBookmark rejects.
    if (!isOpen() || isEmpty()) return {};
    return {current_, true};
}

bool View::gotoBookmark(const Bookmark& mark) {
    checkOpen();
    if (!mark.valid) return false;
    checkBrowseMode();
    // A record deleted or filtered out since the bookmark was taken, or a vetoed scroll, returns
    // false without moving.
    if (!table_.isLive(mark.id) || !passes(table_.record(mark.id)) || !scrollToRecord(mark.id)) return false;
    eof_ = bof_ = false;
    return true;
}

// --- searching

namespace {
// The fields and values of a locate, converted to the fields' types (folded when the case does
// not count).
struct LocateKey {
    std::vector<int> fields;
    std::vector<Value> values;
    bool caseInsensitive = false;
    bool impossible = false; // a value that no record of this field can hold

    LocateKey(const TableLayout& layout, const std::string& fieldList, const std::vector<Value>& given,
              bool fold)
        : caseInsensitive(fold) {
        // requireField resolves each name in the list; the number of names must equal the number
        // of values.
        for (const auto& name : splitFieldList(fieldList))
            fields.push_back(layout.requireField(name));
        if (fields.size() != given.size()) throw StoreError("locate: fields and values do not match");
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const FieldDef& f = layout.field(fields[i]);
            Value v = coerceValue(given[i], f.type, f.width);
            // A given value that is not null but converts to null for a non-Alpha field cannot
            // equal any record, so locate returns false at once.
            if (isNull(v) && !isNull(given[i]) && f.type != FieldType::Alpha) impossible = true;
            // With folding, Alpha values are lowered once here, and matches lowers each record's
            // text before comparing.
            if (fold && !isNull(v) && f.type == FieldType::Alpha) v = util::lowerCase(v.text());
            values.push_back(std::move(v));
        }
    }

    bool matches(const Record& r) const {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Value& have = r[static_cast<std::size_t>(fields[i])];
            const Value& wanted = values[i];
            // With folding, a text field against a value that is not text never matches.
            if (caseInsensitive && have.isText()) {
                if (!wanted.isText() || util::lowerCase(have.text()) != wanted.text()) return false;
            } else if (compareValues(have, values[i]) != 0) {
                return false;
            }
        }
        return true;
    }

    // The fields lead the view's order, so the first match is found by a binary search.
    bool leads(const RecordOrder& order) const {
        // Only unfolded searches qualify, since the order compares unfolded values, and only when
        // the locate fields are a prefix of the order's fields in the same sequence: A;B leads an
        // order on A;B;C but not one on B;A.
        return !caseInsensitive && fields.size() <= order.fields().size() &&
               std::equal(fields.begin(), fields.end(), order.fields().begin());
    }
};
} // namespace

bool View::locate(const std::string& fields, const std::vector<Value>& values, bool caseInsensitive) {
    checkOpen();
    checkBrowseMode();
    LocateKey key(layout(), fields, values, caseInsensitive);
    if (key.impossible) return false;
    const auto& records = table_.records();
    std::size_t found = OrderedIds::npos;
    if (key.leads(list_.order())) {
        // The first row whose leading fields are not below the values; if that row does not equal
        // them, no row does.
        std::size_t pos = list_.lowerBoundPrefix(key.values, records);
        if (pos < list_.size() && key.matches(records[list_.at(pos)])) found = pos;
    } else {
        // Otherwise a linear scan in view order, so the first match in the view's order is still
        // found.
        auto it = std::find_if(list_.ids().begin(), list_.ids().end(),
                               [&](RecordId id) { return key.matches(records[id]); });
        if (it != list_.ids().end()) found = static_cast<std::size_t>(it - list_.ids().begin());
    }
    // A vetoed scroll counts as not found.
    if (found == OrderedIds::npos || !scrollTo(found)) return false;
    eof_ = bof_ = false;
    return true;
}

bool View::findKey(const std::vector<Value>& key, std::optional<RecordId> near) {
    checkOpen();
    checkBrowseMode();
    // The table finds the id by primary key; a record the filter hides returns false, and
    // scrollToRecord moves without searching the list.
    auto id = table_.findPrimary(key, near);
    if (!id || !passes(table_.record(*id)) || !scrollToRecord(*id)) return false;
    eof_ = bof_ = false;
    return true;
}

// --- editing

const Record* View::currentRecord() const {
    // While editing, readers see the buffer, including values not yet posted.
    if (isEditing()) return &buffer_;
    if (!isOpen() || isEmpty()) return nullptr;
    return &table_.record(current_);
}

const Value& View::value(int field) const {
    // The index is checked even without a current record, which then reads as the shared null
    // value.
    if (field < 0 || field >= layout().fieldCount()) throw StoreError("No field " + std::to_string(field));
    const Record* r = currentRecord();
    return r ? (*r)[static_cast<std::size_t>(field)] : nullValue();
}

bool View::isFieldModified(int field) const {
    return isEditing() && field >= 0 && static_cast<std::size_t>(field) < fieldModified_.size() &&
           fieldModified_[static_cast<std::size_t>(field)];
}

bool View::edit() {
    checkOpen();
    // Already editing returns true with nothing changed.
    if (isEditing()) return true;
    // An empty view has no record to edit, so an insert begins instead.
    if (isEmpty()) return insert();
    if (events_.beforeEdit && !events_.beforeEdit(*this)) return false;
    // editId_ fixes the record being edited; buffer_ copies its stored values and fieldModified_
    // holds one cleared flag per field.
    editId_ = current_;
    buffer_ = table_.record(editId_);
    fieldModified_.assign(buffer_.size(), 0);
    recordModified_ = false;
    state_ = ViewState::Edit;
    if (events_.afterEdit) events_.afterEdit(*this);
    displayChanged();
    return true;
}

bool View::insert() {
    checkOpen();
    // Unlike edit, insert first ends any edit in progress.
    checkBrowseMode();
    if (events_.beforeInsert && !events_.beforeInsert(*this)) return false;
    buffer_.assign(static_cast<std::size_t>(layout().fieldCount()), Value());
    fieldModified_.assign(buffer_.size(), 0);
    recordModified_ = false;
    state_ = ViewState::Insert;
    if (events_.onNewRecord) events_.onNewRecord(*this);
    // Field flags are cleared after onNewRecord so that defaults the handler set through setValue
    // do not show as modified fields.
    std::fill(fieldModified_.begin(), fieldModified_.end(), 0);
    if (events_.afterInsert) events_.afterInsert(*this);
    displayChanged();
    return true;
}

bool View::post() {
    checkOpen();
    // Posting outside edit or insert succeeds and does nothing.
    if (!isEditing()) return true;
    if (events_.beforePost && !events_.beforePost(*this)) return false;
    // The table takes the edit buffer over once it has stored it; one that is refused stays here.
    RecordId id = editId_;
    if (state_ == ViewState::Insert)
        id = table_.insertRecord(std::move(buffer_));
    else
        table_.updateRecord(editId_, std::move(buffer_));
    state_ = ViewState::Browse;
    buffer_.clear();
    // current_ follows the stored record only while it is live and passes the filter; its row is
    // then found lazily by pos().
    if (table_.isLive(id) && passes(table_.record(id))) {
        current_ = id;
        posKnown_ = false;
    }
    // Both flags end false unless the view is now empty.
    eof_ = bof_ = isEmpty();
    if (events_.afterPost) events_.afterPost(*this);
    displayChanged();
    return true;
}

void View::cancel() {
    if (!isEditing()) return;
    if (events_.beforeCancel && !events_.beforeCancel(*this)) return;
    state_ = ViewState::Browse;
    // The table is not touched; the buffer is simply dropped.
    buffer_.clear();
    if (events_.afterCancel) events_.afterCancel(*this);
    displayChanged();
}

bool View::deleteRecord() {
    checkOpen();
    // An unsaved new record has nothing in the table to delete, so it is cancelled and the call
    // returns false.
    if (state_ == ViewState::Insert) {
        cancel();
        return false;
    }
    if (isEmpty()) return false;
    if (events_.beforeDelete && !events_.beforeDelete(*this)) return false;
    // In edit state the edited record is deleted and its buffer dropped; the list is not touched
    // here, since recordChanging removes an id reported with no new record.
    RecordId id = state_ == ViewState::Edit ? editId_ : current_;
    table_.deleteRecord(id);
    state_ = ViewState::Browse;
    buffer_.clear();
    eof_ = bof_ = isEmpty();
    if (events_.afterDelete) events_.afterDelete(*this);
    displayChanged();
    return true;
}

bool View::setValue(int field, const Value& v) {
    if (!isEditing()) throw StoreError("View " + name_ + " is not in edit or insert mode");
    if (field < 0 || field >= layout().fieldCount()) throw StoreError("No field " + std::to_string(field));
    const FieldDef& f = layout().field(field);
    auto i = static_cast<std::size_t>(field);
    // The buffer takes the value as coerceValue converts it for the field's type and width.
    buffer_[i] = coerceValue(v, f.type, f.width);
    fieldModified_[i] = 1;
    recordModified_ = true;
    bool accepted = true;
    // inFieldChange_ keeps a handler's own setValue calls from raising fieldChange again; the
    // catch resets it when the handler throws, so later changes still raise the event.
    if (events_.fieldChange && !inFieldChange_) {
        inFieldChange_ = true;
        try {
            accepted = events_.fieldChange(*this, field);
        } catch (...) {
            inFieldChange_ = false;
            throw;
        }
        inFieldChange_ = false;
    }
    displayChanged();
    // The value stays in the buffer even when the handler returns false.
    return accepted;
}

bool View::setText(int field, const std::string& text) {
    if (field < 0 || field >= layout().fieldCount()) throw StoreError("No field " + std::to_string(field));
    const FieldDef& f = layout().field(field);
    // Alpha takes the text as is; for other types an empty or all-space text sets null.
    if (f.type == FieldType::Alpha || text.find_first_not_of(' ') == std::string::npos)
        return setValue(field, f.type == FieldType::Alpha ? Value(text) : Value());
    std::string normalized = text;
    // Commas become points, so "3,5" and "3.5" convert alike.
    std::replace(normalized.begin(), normalized.end(), ',', '.');
    Value converted = coerceValue(normalized, f.type, f.width);
    // Logical text must be true, false, t, f, 1 or 0 in any letter case; other types throw when
    // the text converts to null.
    if (f.type == FieldType::Logical) {
        std::string folded = util::lowerCase(text);
        if (folded != "true" && folded != "false" && folded != "t" && folded != "f" && folded != "1" &&
            folded != "0")
            throw StoreError("'" + text + "' is not a valid boolean value");
    } else if (store::isNull(converted)) {
        throw StoreError("'" + text + "' is not a valid value for field " + f.name);
    }
    return setValue(field, converted);
}

// --- display

void View::displayChanged() {
    // While controls are disabled only the fact that a notification is due is kept.
    if (controlsDisabled_ > 0) {
        displayPending_ = true;
        return;
    }
    // Iterates over a copy of the map, so a listener may add or remove listeners during the call;
    // listeners run in handle order.
    for (const auto& [handle, listener] : std::map<int, std::function<void()>>(displayListeners_))
        listener();
}

void View::enableControls() {
    // Extra calls at zero are ignored; only the call that brings the count to zero sends the one
    // pending notification.
    if (controlsDisabled_ == 0) return;
    if (--controlsDisabled_ == 0 && displayPending_) {
        displayPending_ = false;
        displayChanged();
    }
}

int View::addDisplayListener(std::function<void()> listener) {
    // Handles start at 1 and only grow, so each listener gets a distinct handle for
    // removeDisplayListener.
    displayListeners_.emplace(nextListener_, std::move(listener));
    return nextListener_++;
}

void View::removeDisplayListener(int handle) {
    displayListeners_.erase(handle);
}

// --- table changes

void View::recordChanging(RecordId id, const Record* oldRecord, const Record* newRecord) {
    // A null oldRecord counts as not previously in the view, a null newRecord as no longer in it.
    if (!isOpen()) return;
    if (state_ == ViewState::Edit && editId_ == id && newRecord && oldRecord && &buffer_ != newRecord) {
        // The record being edited here was stored through another view: take over its new values
        // for every field not changed here, so that this post does not write old values back.
        for (std::size_t f = 0; f < buffer_.size(); ++f)
            if (!fieldModified_[f]) buffer_[f] = (*newRecord)[f];
    }
    bool wasIn = oldRecord && passes(*oldRecord);
    bool isIn = newRecord && passes(*newRecord);
    // Still in the view with the same sort key: the row order is unchanged, so only the display is
    // told.
    if (wasIn && isIn && list_.order().sameKey(*oldRecord, *newRecord)) {
        displayChanged();
        return;
    }
    const auto& records = table_.records();
    const bool hadRecords = !isEmpty();
    const bool isCurrent = hadRecords && current_ == id;
    if (isCurrent) pos(); // the row is needed to follow the record, and found while it has its old values
    if (wasIn) {
        std::size_t p = list_.erase(*oldRecord, id, records);
        // Removing a row above the current one moves it up by one: erasing row 2 while at row 5
        // gives row 4.
        if (posKnown_ && p != OrderedIds::npos && p < pos_) --pos_;
    }
    if (isIn) {
        std::size_t q = list_.insert(*newRecord, id, records);
        // The cursor follows a changed current record to its new row; an insert at or above the
        // current row moves it down by one.
        if (isCurrent)
            pos_ = q;
        else if (posKnown_ && hadRecords && q <= pos_)
            ++pos_;
    }
    // setPos rereads current_ from the row, so an empty view gets its new first record as current,
    // and a removed current row falls to its successor, clamped: removing row 5 of 6 rows gives
    // row 4. An unknown row of another record is left for pos() to find.
    if (!hadRecords || isCurrent || posKnown_) setPos(hadRecords ? pos_ : 0);
    if (isEmpty()) eof_ = bof_ = true;
    displayChanged();
}

void View::tableReset() {
    if (!isOpen()) return;
    // A table that was closed closes the view.
    if (!table_.isOpen()) {
        close();
        return;
    }
    // The records were read anew and have new ids: an edit would store into whatever record has the
    // old id now, so it ends unstored (a new record being typed has no id yet and stays).
    if (state_ == ViewState::Edit) {
        state_ = ViewState::Browse;
        buffer_.clear();
    }
    // As in open(), an index the reloaded table lacks falls back to primary order before refresh
    // rebuilds the list.
    if (!table_.hasIndex(indexName_)) indexName_.clear();
    refresh();
}

} // namespace kw::store
