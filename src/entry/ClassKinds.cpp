/*
 * Holds the scoring and result kinds in static tables built on first use. It derives from them the
 * page's text lists and the positions of stored texts.
 */
#include "entry/ClassKinds.h"

namespace kw::entry {

const std::vector<ClassKinds::Kind>& ClassKinds::scoringKinds() {
    // Positions are indices into this order, so kClassScoring (0) and kKangaroo (3) depend on it.
    // Two entries share the code "K".
    static const std::vector<Kind> kinds = {
        {"Klassen-Wertung", "K"}, {"Yardstick-Wertung", "Y"},   {"Yardstick/Strom", "S"},
        {"Känguruh-Start", "K"},  {"ORC-Club  Zeit/Zeit", "I"}, {"ORC-Club  Zeit/Distanz", "G"},
    };
    return kinds;
}

const std::vector<ClassKinds::Kind>& ClassKinds::resultKinds() {
    static const std::vector<Kind> kinds = {
        {"Rangplatz", "R"}, {"Gestoppte Zeit", "Z"}, {"Uhrzeit", "U"}, {"Indiv.Startzeit", "S"}};
    return kinds;
}

std::vector<std::string> ClassKinds::scoringTexts() {
    std::vector<std::string> texts;
    for (const Kind& k : scoringKinds())
        texts.emplace_back(k.text);
    return texts;
}

std::vector<std::string> ClassKinds::resultTexts() {
    std::vector<std::string> texts;
    for (const Kind& k : resultKinds())
        texts.emplace_back(k.text);
    // The empty fifth line exists only in the text list. So resultPosition("") is -1.
    texts.emplace_back();
    return texts;
}

namespace {
int positionIn(const std::vector<ClassKinds::Kind>& kinds, const std::string& text) {
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (text == kinds[i].text) return int(i);
    return -1;
}
} // namespace

int ClassKinds::scoringPosition(const std::string& text) {
    return positionIn(scoringKinds(), text);
}

int ClassKinds::resultPosition(const std::string& text) {
    return positionIn(resultKinds(), text);
}

} // namespace kw::entry
