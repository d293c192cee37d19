#pragma once

#include "kangaroo/KangarooStart.h"
#include "lists/Document.h"
#include "lists/FontMetrics.h"
#include "lists/ListFrame.h"

#include <string>

namespace kw::kangaroo {

// What the printed kangaroo start list shows beside its lines.
struct KangarooListInput {
    int classNo = 0;
    std::string className;
    int race = 1;
    std::string durationText; // "hh:mm" as typed
    StartList list;
};

// The kangaroo start list ("Känguruh-Startliste"): a header with the class, race, zero-boat
// yardstick and planned duration, then one row per boat in the order of the start list, the
// yardstick and start time in bold where a new start time begins.
lists::Document layOutKangarooList(const KangarooListInput& input, const lists::ListFrame& frame,
                                   const lists::FontMetrics& metrics);

} // namespace kw::kangaroo
