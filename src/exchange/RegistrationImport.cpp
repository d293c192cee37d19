#include "exchange/RegistrationImport.h"

#include "exchange/RegistrationValues.h"
#include "masterdata/ClubDirectory.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/EntryClasses.h"
#include "store/EntryCount.h"
#include "store/EntryNumbering.h"
#include "store/Keys.h"
#include "store/RecordByKey.h"
#include "store/RecordRules.h"
#include "store/ResultRekey.h"
#include "util/Padding.h"
#include "util/TextBytes.h"
#include "util/TextCase.h"
#include "util/Utf8.h"
#include "util/Windows1252.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace kw::exchange {

namespace {

using store::View;

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr int kMaxKeyTries = 100;
constexpr const char* kMissingSailNumber = "SNr FEHLT";
constexpr const char* kMissingName = "NAME FEHLT";

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string cut(const std::string& text, int width) {
    return util::cutToCharacters(text, static_cast<std::size_t>(width));
}

std::string withoutHashes(std::string text) {
    std::erase(text, '#');
    return text;
}

// The values of one line, one per map column: nullopt for a column the line does not reach.
std::vector<std::optional<std::string>> splitByMap(const std::string& line, const RegistrationMap& map) {
    std::vector<std::optional<std::string>> values(map.columns().size());
    std::size_t pos = 0;
    int column = 1; // the column that starts at pos
    bool ended = false;
    for (std::size_t i = 0; i < map.columns().size() && !ended; ++i) {
        const int wanted = map.columns()[i].column;
        while (column < wanted) {
            const std::size_t semicolon = line.find(';', pos);
            if (semicolon == std::string::npos) {
                ended = true;
                break;
            }
            pos = semicolon + 1;
            ++column;
        }
        if (ended || column != wanted) continue;
        const std::size_t semicolon = line.find(';', pos);
        values[i] = line.substr(pos, semicolon == std::string::npos ? std::string::npos : semicolon - pos);
        if (semicolon == std::string::npos) ended = true;
        pos = semicolon + 1;
        ++column;
    }
    return values;
}

std::string matchKey(const std::string& sailNumber, const std::string& surname,
                     const std::string& firstName) {
    return util::upperCase(sailNumber) + '\n' + util::upperCase(surname) + '\n' + util::upperCase(firstName);
}

} // namespace

std::vector<std::string> RegistrationImport::lines(std::string_view bytes, bool utf8) {
    if (bytes.substr(0, kBom.size()) == kBom) {
        bytes.remove_prefix(kBom.size());
        utf8 = true;
    }
    // The old end-of-file mark of DOS programs is no line of its own.
    if (!bytes.empty() && bytes.back() == '\x1A') bytes.remove_suffix(1);
    // Lines end with CR LF or LF; a CR alone inside such a line (a line break inside a spreadsheet
    // cell) stays in its line and becomes a blank with the other control characters. Only a file
    // without any LF (the Macintosh form of older spreadsheets) has its lines ended by CR.
    const bool crEndsLines = bytes.find('\n') == std::string_view::npos;
    const char* const lineEnds = crEndsLines ? "\r" : "\n";
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of(lineEnds, start);
        std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
        if (!crEndsLines && end != std::string_view::npos && stop > start && bytes[stop - 1] == '\r') --stop;
        std::string_view raw = bytes.substr(start, stop - start);
        out.push_back(utf8 ? util::windows1252ToUtf8(util::utf8ToWindows1252(raw))
                           : util::windows1252ToUtf8(raw));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// One run over the lines of a file.
class RegistrationImport::Run {
public:
    Run(RegistrationImport& owner, const RegistrationMap& map, const RegistrationOptions& options,
        const masterdata::ClubDirectory* clubs, RegistrationProtocol& protocol, RegistrationResult& result)
        : dm_(owner.dm_), params_(owner.params_), rules_(owner.rules_), map_(map), options_(options),
          clubs_(clubs), protocol_(protocol), result_(result), segler_(dm_.view(store::ViewId::Segler)) {
        indexEntries();
    }

    void importLine(const std::string& line);

private:
    struct Boat {
        std::vector<std::optional<std::string>> values;
        std::string nationality, sailNumber, surname, firstName;
        bool classGiven = false;
        int importedClass = 0; // the accepted class, 0 when none
        bool existing = false;
        std::string oldKey;
    };

    void indexEntries();
    const std::optional<std::string>* valueOf(const Boat& boat, std::string_view label) const;
    void readKeyValues(Boat& boat) const;
    void readClass(Boat& boat);
    std::optional<std::string> freeKey(const Boat& boat, const std::string& sailNumber,
                                       const std::string& nationality, int& classNumber);
    bool isTaken(const std::string& key, const std::string& ownKey) const;
    bool storeBoat(Boat& boat);
    void followKey(const Boat& boat, const std::string& key);
    void storeField(const Boat& boat, const RegistrationColumn& column, const std::string& value);
    void checkClubNumbers(const Boat& boat);
    void remark(const Boat& boat, std::string message);

    store::DataModule& dm_;
    const store::ClassParams& params_;
    store::RecordRules& rules_;
    const RegistrationMap& map_;
    const RegistrationOptions& options_;
    const masterdata::ClubDirectory* clubs_;
    RegistrationProtocol& protocol_;
    RegistrationResult& result_;
    View& segler_;
    std::unordered_set<std::string> keys_;                      // every entry key, upper case
    std::unordered_map<std::string, std::string> entryByMatch_; // sail number and names -> key
};

void RegistrationImport::Run::indexEntries() {
    store::Table& table = dm_.table(store::TableId::Segler);
    const int ssnr = table.layout().requireField("SSNr");
    const int snr = table.layout().requireField("SNr");
    const int name = table.layout().requireField("StmName");
    const int first = table.layout().requireField("StmVName");
    for (store::RecordId id : table.ordered(std::string()).ids()) {
        const store::Record& r = table.record(id);
        const std::string key = store::valueText(r[ssnr]);
        keys_.insert(util::upperCase(key));
        entryByMatch_.emplace(
            matchKey(store::valueText(r[snr]), store::valueText(r[name]), store::valueText(r[first])), key);
    }
}

const std::optional<std::string>* RegistrationImport::Run::valueOf(const Boat& boat,
                                                                   std::string_view label) const {
    for (std::size_t i = 0; i < map_.columns().size(); ++i)
        if (util::equalsIgnoringCase(map_.columns()[i].field->label, label) && boat.values[i])
            return &boat.values[i];
    return nullptr;
}

void RegistrationImport::Run::readKeyValues(Boat& boat) const {
    const auto text = [&](std::string_view label) {
        const auto* v = valueOf(boat, label);
        return v ? **v : std::string();
    };
    boat.nationality = cut(text("LandesKenner"), 3);
    const std::string sail = text("Segel-Nr");
    boat.sailNumber = util::isBlank(sail) ? std::string(kMissingSailNumber) : cut(sail, 10);
    const std::string name = cut(text("Steuermann-Name"), 20);
    boat.surname = util::isBlank(name) ? std::string(kMissingName) : name;
    boat.firstName = cut(text("Steuermann-Vorname"), 15);
}

void RegistrationImport::Run::readClass(Boat& boat) {
    const auto* v = valueOf(boat, "Primärklassen-Nr");
    if (!v || (*v)->empty()) return;
    boat.classGiven = true;
    // The whole value is checked: "100" is no class, not class 10.
    const std::string& value = **v;
    const std::optional<int> n = registrationClassNumber(value);
    if (n && params_.at(*n).Defined && !params_.at(*n).isSecondary()) {
        boat.importedClass = *n;
        return;
    }
    remark(boat, "Primär-Klasse " + value + (n ? " existiert nicht!" : " ist ungültig!"));
}

bool RegistrationImport::Run::isTaken(const std::string& key, const std::string& ownKey) const {
    const std::string upper = util::upperCase(key);
    return keys_.count(upper) > 0 && upper != util::upperCase(ownKey);
}

// The key with sequence 00; a key already taken in a class drops the class (the protocol says so),
// without a class the sequence counts up. An entry's own key is free for itself.
std::optional<std::string> RegistrationImport::Run::freeKey(const Boat& boat, const std::string& sailNumber,
                                                            const std::string& nationality,
                                                            int& classNumber) {
    int sequence = 0;
    for (int attempt = 0; attempt < kMaxKeyTries; ++attempt) {
        std::string key = store::ssnrKey(sailNumber, nationality, classNumber, sequence);
        if (!isTaken(key, boat.oldKey)) return key;
        if (classNumber == 0) {
            ++sequence;
            continue;
        }
        remark(boat, "Segel-Nr und Landeskenner in der Klasse \"" + util::zeroPadded(classNumber, 2) +
                         "\" bereits vorhanden");
        classNumber = 0;
        sequence = 0;
    }
    return std::nullopt;
}

void RegistrationImport::Run::remark(const Boat& boat, std::string message) {
    protocol_.add({boat.sailNumber, boat.nationality, boat.surname, std::move(message)});
}

void RegistrationImport::Run::importLine(const std::string& line) {
    Boat boat;
    boat.values = splitByMap(line, map_);
    result_.errorNumber = std::max(result_.errorNumber, kRegistrationLineSplit);
    // A control character in a value (a line break inside a spreadsheet cell, a character pasted from
    // a web form) is a blank; the protocol names the field, once the boat's sail number is known.
    std::vector<std::string_view> blanked;
    for (std::size_t i = 0; i < boat.values.size(); ++i) {
        if (!boat.values[i]) continue;
        int replaced = 0;
        *boat.values[i] = util::controlCharactersAsBlanks(*boat.values[i], &replaced);
        if (replaced > 0) blanked.push_back(map_.columns()[i].field->label);
    }
    readKeyValues(boat);
    for (std::string_view label : blanked)
        remark(boat, "Steuerzeichen im Feld \"" + std::string(label) + "\" durch Leerzeichen ersetzt");
    if (options_.plausibility) {
        if (boat.sailNumber == kMissingSailNumber) remark(boat, "Segel-Nr fehlt!");
        if (boat.surname == kMissingName) remark(boat, "Name des Steuermanns fehlt!");
    }
    readClass(boat);
    const auto found = entryByMatch_.find(matchKey(boat.sailNumber, boat.surname, boat.firstName));
    if (found != entryByMatch_.end()) {
        boat.existing = true;
        boat.oldKey = found->second;
    }
    if (storeBoat(boat)) ++(boat.existing ? result_.updated : result_.added);
}

// The class and key of the boat, then its fields; true when it was stored.
bool RegistrationImport::Run::storeBoat(Boat& boat) {
    std::string sailNumber = boat.sailNumber, nationality = boat.nationality;
    int classNumber = boat.importedClass;
    bool keepKey = false;
    if (boat.existing) {
        if (!segler_.findKey({store::Value(boat.oldKey)}))
            throw store::StoreError("the entry " + boat.oldKey + " cannot be found");
        // Sail number, nationality and names of an entry stay as first entered; so does its class
        // when the registration names none.
        sailNumber = segler_.asText("SNr");
        nationality = segler_.asText("Nat");
        const int entryClass = store::EntryClasses::classNumberOfField(segler_.asText("PKl"));
        if (!boat.classGiven) classNumber = entryClass;
        keepKey = classNumber == entryClass;
    }
    std::string key = boat.oldKey;
    if (!keepKey) {
        const auto free = freeKey(boat, sailNumber, nationality, classNumber);
        if (!free) {
            remark(boat, "Keine freie Folge-Nr für Segel-Nr und Landeskenner: Boot nicht importiert!");
            return false;
        }
        key = *free;
    }
    const bool ok = boat.existing ? segler_.edit() : segler_.insert();
    if (!ok) throw store::StoreError("the entry cannot be edited");
    for (std::size_t i = 0; i < map_.columns().size(); ++i)
        if (boat.values[i]) storeField(boat, map_.columns()[i], *boat.values[i]);
    if (!boat.existing) {
        segler_.setText("SNr", boat.sailNumber);
        segler_.setText("StmName", boat.surname);
    }
    if (boat.classGiven || !boat.existing) {
        if (classNumber > 0)
            segler_.setText("PKl", std::to_string(classNumber));
        else
            segler_.setNull("PKl");
    }
    checkClubNumbers(boat);
    segler_.setText("SSNr", key);
    if (!segler_.post()) throw store::StoreError("the entry " + key + " was not stored");
    result_.errorNumber = std::max(result_.errorNumber, kRegistrationFieldStored);
    followKey(boat, key);
    return true;
}

// The key index follows the stored entry; a changed key takes the entry's results and extra-crew
// record along, as a key changed on the entry page does.
void RegistrationImport::Run::followKey(const Boat& boat, const std::string& key) {
    if (boat.existing && boat.oldKey == key) return;
    if (boat.existing) {
        keys_.erase(util::upperCase(boat.oldKey));
        store::ResultRekey::rekey(dm_.table(store::TableId::Ergeb), key, boat.oldKey);
        rules_.crewRows().follow(key, boat.oldKey);
    }
    keys_.insert(util::upperCase(key));
    entryByMatch_[matchKey(segler_.asText("SNr"), segler_.asText("StmName"), segler_.asText("StmVName"))] =
        key;
}

void RegistrationImport::Run::storeField(const Boat& boat, const RegistrationColumn& column,
                                         const std::string& read) {
    const std::string target = column.field->target;
    if (target == "PKl") return;
    if (boat.existing && (target == "Nat" || target == "SNr" || target == "StmName" || target == "StmVName"))
        return;
    const std::string value = cut(read, column.field->width);
    const auto dropped = [&] {
        if (options_.plausibility && !value.empty())
            remark(boat, std::string(column.field->label) + " \"" + value +
                             "\" ist ungültig und wurde nicht übernommen");
    };
    if (target == "SNr") {
        segler_.setText(target, boat.sailNumber);
    } else if (target == "StmName") {
        segler_.setText(target, boat.surname);
    } else if (endsWith(target, "JGL")) {
        if (const auto date = registrationBirthDate(value)) {
            segler_.setText(target, *date);
            segler_.setText(target.substr(0, target.size() - 1), date->substr(6));
        } else {
            dropped();
        }
    } else if (endsWith(target, "JG")) {
        if (const auto year = registrationBirthYear(value))
            segler_.setText(target, *year);
        else
            dropped();
    } else if (endsWith(target, "DSV")) {
        segler_.setText(target, util::upperCase(value));
    } else if (target == "Ystck") {
        if (const auto yardstick = registrationYardstick(value))
            segler_.setText(target, *yardstick);
        else
            dropped();
    } else {
        segler_.setText(target, value);
    }
}

// The federation club numbers of the persons the line names, checked once all fields are stored,
// so that each is compared with the club the same line gives.
void RegistrationImport::Run::checkClubNumbers(const Boat& boat) {
    if (!options_.plausibility || options_.suppressClubNumbers) return;
    const std::string nationality = withoutHashes(segler_.asText("Nat"));
    for (std::size_t i = 0; i < map_.columns().size(); ++i) {
        const std::string target = map_.columns()[i].field->target;
        if (!boat.values[i] || !endsWith(target, "DSV")) continue;
        ClubNumberInput input{segler_.asText(target), nationality,
                              segler_.asText(target.substr(0, target.size() - 3) + "Club")};
        const ClubNumberVerdict verdict = checkClubNumber(input);
        for (const std::string& message : verdict.remarks)
            remark(boat, message);
        if (verdict.number != input.number) segler_.setText(target, verdict.number);
        if (verdict.lookUp && clubs_) {
            const std::optional<std::string> club = clubs_->clubOfNumber(input.number);
            const std::string message =
                clubFileRemark(input, ClubFileAnswer{club.has_value(), club.value_or("")});
            if (!message.empty()) remark(boat, message);
        }
    }
}

RegistrationResult RegistrationImport::run(std::string_view bytes, const RegistrationMap& map,
                                           const RegistrationOptions& options,
                                           const masterdata::ClubDirectory* clubs,
                                           RegistrationProtocol& protocol) {
    protocol.clear();
    RegistrationResult result;
    result.errorNumber = kRegistrationStarted;
    View& segler = dm_.view(store::ViewId::Segler);
    if (!segler.isOpen()) {
        result.failed = true;
        result.failure = "no regatta is open";
        return result;
    }
    store::RecordByKey keep(segler);
    bool undone = false;
    try {
        store::ScopedSwitch importing(rules_.state().importRunning);
        store::BulkUpdate bulk(dm_);
        try {
            Run run(*this, map, options, clubs, protocol, result);
            for (const std::string& line : lines(bytes, options.utf8)) {
                const std::string first = line.substr(0, line.find(';'));
                if (result.imported == 0 && first.find('#') != std::string::npos) continue;
                ++result.imported;
                run.importLine(line);
            }
            bulk.commit();
        } catch (const std::exception&) {
            // A run that fails stores none of its boats: a failed write may already have undone the
            // boats before it, so the entries go back to what they were before the run.
            if (segler.isEditing()) segler.cancel();
            try {
                bulk.rollback();
                undone = true;
            } catch (const std::exception&) {
                // Inside another bulk update (or after a failed commit) the caller's update decides.
            }
            throw;
        }
    } catch (const std::exception& e) {
        if (segler.isEditing()) segler.cancel();
        result.failed = true;
        result.failure = e.what();
    }
    if (result.imported > 0) countAndNumber();
    if (!result.failed) result.errorNumber = 0;
    if (result.imported > 0 && !undone && rules_.links().markChanged) rules_.links().markChanged();
    return result;
}

// The classes' entry counts and the running numbers of the entry view follow the imported boats at
// once (the record rules leave both alone while the import runs), also for the boats stored before
// a failure. Both are derived values that the entry page and the save bring up to date again: when
// they cannot be written now, they are undone and the import's own outcome stands.
void RegistrationImport::countAndNumber() {
    store::BulkUpdate bulk(dm_);
    try {
        store::recountEntries(dm_, &params_);
        rules_.numbering().fromFirst(dm_.view(store::ViewId::Segler));
        bulk.commit();
    } catch (const std::exception&) {
        try {
            bulk.rollback();
        } catch (const std::exception&) {
            // Nothing more to undo: the save writes the counts again.
        }
    }
}

RegistrationImport::RegistrationImport(store::DataModule& dm, store::ClassParams& params,
                                       store::RecordRules& rules)
    : dm_(dm), params_(params), rules_(rules) {}

} // namespace kw::exchange
