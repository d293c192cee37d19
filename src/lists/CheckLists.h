#pragma once

// The sheets of the race committee, read straight from the entries and results without a scoring
// run: the start check list (kind 21), the blank finish sheet (22), the course-mark sheets with
// sail numbers (23) and without (24), the finish list of one race (25) and the boat check-out and
// check-in list (26). Kinds 21 to 24 and 26 cover all selected classes on one sheet set.

#include "lists/Document.h"
#include "lists/FontMetrics.h"
#include "lists/FrameData.h"
#include "lists/ListFrame.h"
#include "lists/ListKinds.h"
#include "lists/OfficeLists.h"

#include <string>
#include <vector>

namespace kw::store {
class DataModule;
}

namespace kw::lists {

// How many columns a page of kinds 21 to 24 gets. `choice` is the "Spalten" field (0 automatic,
// else 1 to 3); `count` the registered boats of the selected classes plus the empty rows (21, 23)
// or the lines of the sheet (22, 24). With yacht names or bow numbers, and for kinds 21 and 23
// with a class that is not class scoring, a page has one column.
int sheetColumns(ListKind kind, int choice, bool yachtColumn, bool allClassScoring, int count,
                 bool twoClassLines);

// The start check list and the course-mark sheets; the finish sheet (the lines of the sheet from
// `choices.maxBoats`).
Document layOutRaceSheet(const OfficeListInput& input, const ListFrame& frame, const FontMetrics& metrics);
// The boat check-out and check-in list.
Document layOutCheckOutList(const OfficeListInput& input, const ListFrame& frame, const FontMetrics& metrics);

// One result of the finish list.
struct FinishRow {
    std::string entryKey, nat, sailNo, yacht, helmsman;
    std::string value;   // the code, the elapsed time or the sailed rank
    std::string sortKey; // the value, a rank right-aligned in three characters
};

struct FinishListInput {
    OfficeClass klass;
    int race = 0;
    bool times = false;          // the class records times: the value is the elapsed time
    std::vector<FinishRow> rows; // in finishing order
};

// The order key of a result: its code when it has one, else the elapsed time of a class with
// times, else the sailed rank right-aligned in three characters (a blank when empty).
std::string finishSortKey(const std::string& code, bool times, const std::string& elapsed,
                          const std::string& rank);
// The results of one race of a class in finishing order (by the primary class held with the
// result for a class with group scoring, else by the class in the entry key).
FinishListInput collectFinishList(store::DataModule& dm, const FrameData& frame, int classNo, int race);
Document layOutFinishList(const FinishListInput& input, const ListFrame& frame, const FontMetrics& metrics);

} // namespace kw::lists
