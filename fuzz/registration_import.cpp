// Feeds random bytes to the registration import. The first byte chooses the options (UTF-8,
// plausibility checks, suppressed club numbers); when the rest holds a line "---", the part before
// it is read as the column map, otherwise the map of the registration service's download is used.
// Every input is imported twice into a regatta with three classes and an open crew table: the first
// import must give every entry its extra-crew record, and the second must change no table at all.
#include "exchange/RegistrationImport.h"
#include "masterdata/ClubDirectory.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/RecordRules.h"
#include "util/ErrorContext.h"
#include "util/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace kw;

struct QuietMessages : platform::MessageBox {
    platform::Answer show(platform::MsgKind, const std::string&, platform::Buttons) override {
        return platform::Answer::Ok;
    }
};

struct Clubs : masterdata::NoClubDirectory {
    std::optional<std::string> clubOfNumber(const std::string& number) const override {
        if (number == "B123") return "SVX";
        return std::nullopt;
    }
};

// The regatta the inputs are imported into: created once, removed when the fuzzer ends.
struct FuzzRegatta {
    FuzzRegatta()
        : folder(std::filesystem::temp_directory_path() /
                 ("kw-fuzz-registration-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder);
        for (store::TableId id : store::kRegattaTables) {
            dm.table(id).create((folder / (std::string("Fuzz") + store::fileLetter(id) + ".db")).string());
            for (store::View* view : dm.viewsOf(id))
                view->open();
        }
        rules.install();
        store::View& k = dm.view(store::ViewId::Klassen);
        for (int n : {1, 2, 5}) {
            k.insert();
            k.setInt("KlNr", n);
            k.setText("Kl_Art", n == 5 ? "S" : "P");
            k.post();
        }
        rules.classParamsRebuild().rebuild();
    }
    ~FuzzRegatta() {
        for (store::TableId id : store::kRegattaTables)
            dm.table(id).close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::map<std::string, std::vector<store::Record>> snapshot() {
        std::map<std::string, std::vector<store::Record>> tables;
        for (store::TableId id : {store::TableId::Segler, store::TableId::Ergeb, store::TableId::Crew}) {
            store::Table& t = dm.table(id);
            for (store::RecordId r : t.ordered(std::string()).ids())
                tables[t.name()].push_back(t.record(r));
        }
        return tables;
    }

    void empty(store::TableId id) {
        store::BulkUpdate bulk(dm);
        store::Table& table = dm.table(id);
        const std::vector<store::RecordId> ids = table.ordered(std::string()).ids();
        for (store::RecordId record : ids)
            table.deleteRecord(record);
        bulk.commit();
    }

    std::filesystem::path folder;
    store::DataModule dm{store::WriteSafety::Fast};
    store::ClassParams params;
    util::ErrorContext errors;
    QuietMessages messages;
    store::RecordRules rules{dm, params, messages, errors};
};

FuzzRegatta& regatta() {
    static FuzzRegatta fuzzRegatta;
    return fuzzRegatta;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    exchange::RegistrationOptions options;
    options.utf8 = data[0] & 1;
    options.plausibility = data[0] & 2;
    options.suppressClubNumbers = data[0] & 4;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    exchange::RegistrationMap map = exchange::RegistrationMap::raceOfficeLayout();
    if (const std::size_t split = bytes.find("\n---\n"); split != std::string_view::npos) {
        map = exchange::RegistrationMap::fromIni(util::IniFile::parse(bytes.substr(0, split)));
        bytes.remove_prefix(split + 5);
    }
    FuzzRegatta& r = regatta();
    Clubs clubs;
    exchange::RegistrationProtocol protocol;
    exchange::RegistrationImport import(r.dm, r.params, r.rules);
    const exchange::RegistrationResult first = import.run(bytes, map, options, &clubs, protocol);
    if (first.failed) std::abort();
    if (r.dm.table(store::TableId::Crew).recordCount() != r.dm.table(store::TableId::Segler).recordCount())
        std::abort();
    const auto before = r.snapshot();
    const exchange::RegistrationResult second = import.run(bytes, map, options, &clubs, protocol);
    if (second.failed || second.added != 0 || r.snapshot() != before) std::abort();
    for (store::TableId id : {store::TableId::Segler, store::TableId::Ergeb, store::TableId::Crew})
        r.empty(id);
    return 0;
}
