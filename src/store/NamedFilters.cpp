/*
 * Builds filter texts by joining field names and numbers, and applies them to the views through
 * apply. Each named operation picks, case by case, an index and a filter, or switches filtering
 * off. An empty index name is passed for what the header calls primary order.
 */
#include "store/NamedFilters.h"

#include "store/Filter.h"
#include "store/View.h"

namespace kw::store {

namespace {
std::string n(int v) {
    return std::to_string(v);
}

// The index is set before the filter, even when the filter is empty, so an empty filter still
// changes the order. The filter text is set before filtering is switched on, so filtering starts
// on the new expression.
void apply(View& view, const std::string& index, const std::string& filter) {
    view.setIndex(index);
    if (filter.empty()) {
        view.setFiltered(false);
        return;
    }
    view.setFilter(filter);
    view.setFiltered(true);
}
} // namespace

std::string classFilter(int v) {
    return "PKl = " + n(v);
}
std::string classRangeFilter(int a, int b) {
    return "PKl >= " + n(a) + " and PKl <= " + n(b);
}
std::string allClassFilter(int v) {
    return "PKl = " + n(v) + " or SK1 = " + n(v) + " or SK2 = " + n(v) + " or SK3 = " + n(v) +
           " or SK4 = " + n(v) + " or SK5 = " + n(v);
}
std::string countFilter(int v) {
    return "Count = " + n(v);
}
std::string countRangeFilter(int a, int b) {
    return "Count >= " + n(a) + " and Count < " + n(b);
}
std::string raceFilter(int v) {
    return "Wf = " + n(v);
}
std::string protocolClassFilter(int v) {
    return "KlNr = " + n(v);
}
std::string textFilter(const std::string& field, const std::string& s) {
    return field + " = " + quoteFilterText(s);
}

void filterClassEntries(View& view, int v) {
    // Only on Seg does 0 also move the order to index "PKl"; on other views the current index
    // stays and only the filter goes off.
    if (v == 0)
        view.name() == "Seg" ? apply(view, "PKl", "") : view.setFiltered(false);
    else
        apply(view, "", allClassFilter(v));
}

void filterClassRange(View& seg, int a, int b) {
    if (a < 16)
        apply(seg, "PKL", classRangeFilter(a, b));
    else
        apply(seg, "", classFilter(a));
}

void filterPositionRange(View& seg, int a, int b) {
    if (a == 0 && b == 0)
        apply(seg, "", "");
    else
        apply(seg, "COUNT", countRangeFilter(a, b));
}

void filterFinishOrderRange(View& segZE, int a, int b) {
    // With a = 3000, b is ignored and the filter is "Count = 3000". With a = 10 and b = 20 it is
    // "Count >= 10 and Count < 20", so 20 itself is left out.
    apply(segZE, "", a == 3000 || a == 4000 ? countFilter(a) : countRangeFilter(a, b));
    segZE.refresh();
}

void filterRace(View& ergeb, int v) {
    if (v < 1)
        ergeb.setFiltered(false);
    else
        apply(ergeb, ergeb.indexName(), raceFilter(v));
    ergeb.refresh();
}

void filterProtocolsOfClass(View& wf, int v) {
    if (v == 0)
        wf.setFiltered(false);
    else
        apply(wf, wf.indexName(), protocolClassFilter(v));
}

} // namespace kw::store
