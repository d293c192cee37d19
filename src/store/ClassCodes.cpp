/*
 * Converts the stored texts of class, entry and race fields to their enumerations and back. Letter
 * codes go by their first character, while the points system and the race status go by their whole
 * text.
 */
#include "store/ClassCodes.h"

namespace kw::store {

namespace {

// A one-letter code keeps its letter; a field is never longer than one character.
template <typename Code> Code letterCode(std::string_view stored) {
    // Only the first character counts, so any letter, known or not, comes back unchanged through
    // letterText.
    return stored.empty() ? Code::None : static_cast<Code>(stored.front());
}

template <typename Code> std::string letterText(Code code) {
    return code == Code::None ? std::string() : std::string(1, static_cast<char>(code));
}

} // namespace

ScoringKind scoringKindOf(std::string_view stored) {
    return letterCode<ScoringKind>(stored);
}

ResultKind resultKindOf(std::string_view stored) {
    return letterCode<ResultKind>(stored);
}

ClassKind classKindOf(std::string_view stored) {
    return letterCode<ClassKind>(stored);
}

PaymentKind paymentKindOf(std::string_view stored) {
    return letterCode<PaymentKind>(stored);
}

namespace {
// The texts of the race statuses, in the order of the enumerators from Valid on.
constexpr std::string_view kRaceStatusTexts[] = {"Gültige Wf", "Abgebrochen", "Voll-Wf", "Kurz-Wf"};
} // namespace

RaceStatus raceStatusOf(std::string_view stored) {
    if (stored.empty()) return RaceStatus::None;
    for (std::size_t i = 0; i < std::size(kRaceStatusTexts); ++i)
        if (stored == kRaceStatusTexts[i]) return static_cast<RaceStatus>(int(RaceStatus::Valid) + int(i));
    return RaceStatus::Other;
}

std::string textOf(RaceStatus status) {
    const int i = int(status) - int(RaceStatus::Valid);
    // None falls below the list and Other one past its end, so both give an empty text.
    if (i < 0 || i >= int(std::size(kRaceStatusTexts))) return {};
    return std::string(kRaceStatusTexts[std::size_t(i)]);
}

PointsSystem pointsSystemOf(std::string_view stored) {
    if (stored.empty()) return PointsSystem::None;
    if (stored == "LPS") return PointsSystem::LowPoint;
    if (stored == "BPS") return PointsSystem::BonusPoint;
    // The whole text must match, so "lps" or "LPS " gives Other.
    return PointsSystem::Other;
}

bool isKangarooStart(std::string_view wArt) {
    return wArt == "Känguruh-Start";
}

FinalRole finalRoleOf(int role) {
    // There is no check here: 2 or any other number becomes an unnamed role.
    return static_cast<FinalRole>(role);
}

std::string textOf(ScoringKind kind) {
    return letterText(kind);
}

std::string textOf(ResultKind kind) {
    return letterText(kind);
}

std::string textOf(ClassKind kind) {
    return letterText(kind);
}

std::string textOf(PaymentKind kind) {
    return letterText(kind);
}

} // namespace kw::store
