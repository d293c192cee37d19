#pragma once

namespace kw::live {

// The words of the results pages, in German and in English (`?lang=en`).
struct LiveTexts {
    const char* language;    // the page's lang attribute
    const char* classes;     // heading of the class table on the event page
    const char* klass;       // column: class
    const char* racesScored; // column: races scored
    const char* status;      // column: status of the result
    const char* lastScoring; // column: time of the last scoring run seen
    const char* entryList;   // link and heading
    const char* results;     // link back to the result list
    const char* event;       // link back to the event page
    const char* race;        // "Wettfahrt" before a race number
    const char* rank;        // column heads
    const char* sailNo;
    const char* name;
    const char* club;
    const char* boatType;
    const char* total;
    const char* points;
    const char* number;
    const char* noClass;       // the event page without a scored class
    const char* statusText[3]; // Erg_Status 0, 1, 2: as the print page's result status
    const char* discards;      // legend line
    const char* refreshNote;   // the page follows the office
    const char* otherLanguageLink;
    const char* otherLanguageQuery;
};

const LiveTexts& liveTexts(bool english);

} // namespace kw::live
