#pragma once

// A view: an independent cursor over a table with its own current index, filter, position, edit
// state and record events. Several views share one Table; a change made through one is seen by
// the others at once (refresh() rebuilds a view's order from scratch all the same).
//
//   View& seg = dataModule.view(ViewId::Seg);
//   seg.setIndex("PKl");                        // "" = primary order
//   seg.setFilter("PKl = 3"); seg.setFiltered(true);
//   for (seg.first(); !seg.eof(); seg.next()) total += seg.asInt("GesamtRg");
//   if (seg.findKey({ssnr}) && seg.edit()) { seg.setText("GesegRg", "1"); seg.post(); }
//
// Field values: Alpha text is UTF-8 and cut to the field width (characters); an empty text is
// null and reads as integer 0. Setting a field needs the edit or insert state. Moving while
// editing posts the record first (or cancels it when nothing was changed); when that post is
// refused the move throws StoreError, so loops post explicitly. post() returns false when a
// before-post check refused it and throws KeyViolation when the key is taken; in both cases the
// view stays in its editing state with the values set so far.

#include "store/Filter.h"
#include "store/Table.h"
#include "store/ViewEvents.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kw::store {

enum class ViewState { Inactive, Browse, Edit, Insert };

struct Bookmark {
    RecordId id = 0;
    bool valid = false;
};

class View : public TableObserver {
public:
    View(std::string name, Table& table);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const std::string& name() const { return name_; }
    Table& table() const { return table_; }
    const TableLayout& layout() const { return table_.layout(); }

    // --- open and close (the table must be open)
    void open();
    // Cancels an edit in progress and closes the view; index and filter settings are kept.
    void close();
    bool isOpen() const { return state_ != ViewState::Inactive; }
    bool isEmpty() const { return list_.size() == 0; }

    // --- index and filter
    // "" selects the primary order. Throws StoreError for an index the table does not have.
    void setIndex(const std::string& indexName);
    const std::string& indexName() const { return indexName_; }
    // Throws StoreError for an expression that is not a filter (Filter.h); the old filter then stays.
    void setFilter(const std::string& expression);
    const std::string& filter() const { return filterText_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }

    // --- moving
    void first();
    void last();
    bool next();  // false (and eof) at the last record
    bool prior(); // false (and bof) at the first record
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    int recordCount() const { return static_cast<int>(list_.size()); }
    int rowNumber() const { return isEmpty() ? -1 : static_cast<int>(pos()); } // 0-based
    bool moveToRow(int row);
    // The record at a row in the view's order, for grids; the position does not change.
    const Record& recordAt(int row) const;
    Bookmark bookmark() const;
    // false when the record is gone or no longer in the view.
    bool gotoBookmark(const Bookmark& mark);

    // --- searching
    // Moves to the first record (in the view's order) whose fields ("A" or "A;B") equal the values.
    bool locate(const std::string& fields, const std::vector<Value>& values, bool caseInsensitive = false);
    // Moves to the record with this primary key when the view shows it; `near`, a guess where that
    // record is, saves the lookup when it is right.
    bool findKey(const std::vector<Value>& key, std::optional<RecordId> near = std::nullopt);

    // --- editing
    ViewState state() const { return state_; }
    bool isEditing() const { return state_ == ViewState::Edit || state_ == ViewState::Insert; }
    bool edit();   // on an empty view this inserts
    bool insert(); // a new empty record, stored on post
    bool post();
    void cancel();
    bool deleteRecord(); // false when refused or the view is empty
    // Whether a field was set since edit or insert began (values from onNewRecord do not count).
    bool isModified() const { return recordModified_; }
    bool isFieldModified(int field) const;
    bool isFieldModified(std::string_view field) const { return isFieldModified(this->field(field)); }

    // --- fields (the current record, or the record being edited)
    int field(std::string_view name) const { return layout().requireField(name); }
    const Value& value(int field) const;
    std::string asText(int field) const { return valueText(value(field)); }
    int asInt(int field) const { return valueInt(value(field)); }
    double asNumber(int field) const { return valueNumber(value(field)); }
    bool asBool(int field) const { return valueBool(value(field)); }
    bool isNull(int field) const { return store::isNull(value(field)); }
    const Value& value(std::string_view f) const { return value(field(f)); }
    std::string asText(std::string_view f) const { return asText(field(f)); }
    int asInt(std::string_view f) const { return asInt(field(f)); }
    double asNumber(std::string_view f) const { return asNumber(field(f)); }
    bool asBool(std::string_view f) const { return asBool(field(f)); }
    bool isNull(std::string_view f) const { return isNull(field(f)); }

    // Each returns the verdict of the fieldChange event (true when there is none). Text into a
    // Short or Number field must be a number ("," or "." as decimal separator) or empty (null);
    // otherwise StoreError.
    bool setValue(int field, const Value& v);
    bool setText(int field, const std::string& text);
    bool setInt(int field, int v) { return setValue(field, v); }
    bool setNumber(int field, double v) { return setValue(field, v); }
    bool setBool(int field, bool v) { return setValue(field, v); }
    bool setNull(int field) { return setValue(field, Value()); }
    bool setValue(std::string_view f, const Value& v) { return setValue(field(f), v); }
    bool setText(std::string_view f, const std::string& text) { return setText(field(f), text); }
    bool setInt(std::string_view f, int v) { return setInt(field(f), v); }
    bool setNumber(std::string_view f, double v) { return setNumber(field(f), v); }
    bool setBool(std::string_view f, bool v) { return setBool(field(f), v); }
    bool setNull(std::string_view f) { return setNull(field(f)); }

    // --- events and display
    ViewEvents& events() { return events_; }
    // While suspended, display listeners are not told; the outermost resume tells them once if
    // anything happened meanwhile. Nests.
    void disableControls() { ++controlsDisabled_; }
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }
    // A display listener learns that rows, position or state of the view changed.
    int addDisplayListener(std::function<void()> listener);
    void removeDisplayListener(int handle);
    // Rebuilds the view's order from the table, keeping the current record where it can.
    void refresh();

    // TableObserver
    void recordChanging(RecordId id, const Record* oldRecord, const Record* newRecord) override;
    void tableReset() override;

private:
    const Record* currentRecord() const;
    bool passes(const Record& r) const { return !filtered_ || filter_.matches(r); }
    void rebuild();
    void checkOpen() const;
    void checkBrowseMode();
    bool scrollTo(std::size_t pos);
    bool scrollToRecord(RecordId id);
    // The row of the current record; found from the record when only its id is known.
    std::size_t pos() const;
    void setPos(std::size_t pos);
    void afterMove();
    void displayChanged();
    std::size_t positionOf(RecordId id) const;

    std::string name_;
    Table& table_;
    ViewState state_ = ViewState::Inactive;
    std::string indexName_;
    std::string filterText_;
    Filter filter_;
    bool filtered_ = false;
    OrderedIds list_;
    // The current record. Its row is found lazily after a jump by key or bookmark, so that those
    // cost a hash lookup and no search through the order.
    RecordId current_ = 0;
    mutable std::size_t pos_ = 0;
    mutable bool posKnown_ = true;
    bool eof_ = true, bof_ = true;
    Record buffer_;
    RecordId editId_ = 0;
    std::vector<char> fieldModified_;
    bool recordModified_ = false;
    bool inFieldChange_ = false;
    ViewEvents events_;
    int controlsDisabled_ = 0;
    bool displayPending_ = false;
    std::map<int, std::function<void()>> displayListeners_;
    int nextListener_ = 1;
};

} // namespace kw::store
