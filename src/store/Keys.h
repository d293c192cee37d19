#pragma once

// Builders of the composite keys: the entry key SSNr, the race-protocol key KlWf, ClubIndex,
// BootIndex and the sailor master's SSNr and IndName. They never change a stored record; the
// caller says which keys are taken.
//
//   std::string k = ssnrKey("123", "", 3, 0);  // "00       123###&&&0300"
//   auto free = entryKey("123", "", 0, [&](const std::string& k) { return seg.findKey({k}); });

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kw::store {

// "00" + sail number right-aligned in 10 + nationality padded with "#" to 3 + "&&&" + class and
// sequence number as two digits each.
std::string ssnrKey(const std::string& sailNumber, const std::string& nationality, int classNumber,
                    int sequence);

// The key of a new entry. With a class the sequence is 00, taken or not (the caller decides what a
// clash means). Without a class (0) the sequence counts up from 00 until the key is free; nullopt
// when maxTries keys were taken.
std::optional<std::string> entryKey(const std::string& sailNumber, const std::string& nationality,
                                    int classNumber, const std::function<bool(const std::string&)>& isTaken,
                                    int maxTries = 100);

// Class and race as two digits each: "0211".
std::string klWfPrefix(int classNumber, int raceNumber);

// The protocol key for a race status: "G1", "V1" or "K1" after the prefix for a status starting
// with that letter (valid race), otherwise "A" and the lowest digit 1 to 9 whose key is not in
// usedKeys; nullopt when all nine are used.
std::optional<std::string> klWfKey(int classNumber, int raceNumber, const std::string& status,
                                   const std::vector<std::string>& usedKeys);

// The lowest free two-digit suffix, given the suffixes of the records with the same name in key
// order: starting with 1, each suffix not greater than the candidate moves the candidate past it.
int firstFreeSuffix(const std::vector<int>& suffixesInKeyOrder);

// Club abbreviation padded with blanks to 8 characters + suffix as two digits.
std::string clubIndex(const std::string& abbreviation, int suffix);
// Boat type name padded with blanks to 30 characters + suffix as two digits.
std::string bootIndex(const std::string& boatType, int suffix);
// The suffix (last two characters) of a ClubIndex or BootIndex; 0 when they are no number.
int indexSuffix(const std::string& key);

// Sailor master: the sail number right-aligned in 10 characters.
std::string stammSsnr(const std::string& sailNumber);
// Sailor master: family name and first name, each without leading blanks, joined (at most 35).
std::string indName(const std::string& familyName, const std::string& firstName);

} // namespace kw::store
