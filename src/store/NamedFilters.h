#pragma once

// The filter expressions the program uses, and the named filter operations on its views.
//
//   filterClassEntries(dm.view(ViewId::Seg), 3);  // entries of class 3, primary or secondary
//   filterRace(dm.view(ViewId::Ergeb), 2);        // results of race 2

#include <string>

namespace kw::store {

class View;

std::string classFilter(int n);                                         // "PKl = n"
std::string classRangeFilter(int a, int b);                             // "PKl >= a and PKl <= b"
std::string allClassFilter(int n);                                      // "PKl = n or SK1 = n ... or SK5 = n"
std::string countFilter(int n);                                         // "Count = n"
std::string countRangeFilter(int a, int b);                             // "Count >= a and Count < b"
std::string raceFilter(int n);                                          // "Wf = n"
std::string protocolClassFilter(int n);                                 // "KlNr = n"
std::string textFilter(const std::string& field, const std::string& s); // "Field = 's'"

// Class entries of n. On Seg: n = 0 orders by index "PKl" without filter, otherwise primary order
// and the primary-or-secondary class filter. On other views (Segler, SegDr): n = 0 no filter,
// otherwise the same filter in primary order.
void filterClassEntries(View& view, int n);
// Seg: a below 16: index "PKL" and the class-range filter; otherwise primary order and the class
// filter for a (which selects nothing).
void filterClassRange(View& seg, int a, int b);
// Seg: both 0: no filter, primary order; otherwise index "COUNT" and the position-range filter.
void filterPositionRange(View& seg, int a, int b);
// SegZE: a = 3000 or 4000: "Count = a"; otherwise the position-range filter; primary order; refresh.
void filterFinishOrderRange(View& segZE, int a, int b);
// Ergeb: n below 1: filter off; otherwise the race filter; refresh.
void filterRace(View& ergeb, int n);
// Wf: n = 0: filter off; otherwise the protocol filter for class n.
void filterProtocolsOfClass(View& wf, int n);

} // namespace kw::store
