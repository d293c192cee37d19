// Feeds random bytes to the import of the regatta exchange file: first to the reader alone, where every
// record it reads must survive being written and read again with the same values, then to the import
// into the tables of a regatta (working tables in the temporary folder, emptied after each input).
#include "exchange/ExchangeLineWriter.h"
#include "exchange/ExchangeReader.h"
#include "exchange/StoreExchangeTarget.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/RecordRules.h"
#include "util/ErrorContext.h"
#include "util/Utf8.h"
#include "util/Windows1252.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kw::exchange;

namespace {

FieldValue emptyValue(FieldMark mark) {
    switch (mark) {
    case FieldMark::Text:
        return std::string();
    case FieldMark::Logical:
        return false;
    case FieldMark::Float:
        return 0.0;
    case FieldMark::Integer:
        return 0;
    }
    return 0;
}

// Fields whose written form is not the read value by design: the picture names ("," and ":" rules),
// the sort key (always written empty) and the Z-flag count (0 written as 1).
bool travelsUnchanged(Section section, std::string_view field) {
    if (section == Section::Reg && field == "GrafikName") return false;
    if (section == Section::Seg && (field == "Sort" || field == "AnzZFP")) return false;
    return true;
}

struct Collector : ExchangeTarget {
    void store(const ParsedRecord& record) override { records.push_back(record); }
    std::vector<ParsedRecord> records;
};

const std::string& highBytes() {
    static const std::string bytes = [] {
        std::string out;
        for (int b = 0x80; b <= 0xFF; ++b)
            out += static_cast<char>(b);
        return out;
    }();
    return bytes;
}

std::vector<FieldValue> completed(const ParsedRecord& record) {
    const auto& fields = sectionLayout(record.section).fields;
    std::vector<FieldValue> values;
    for (std::size_t i = 0; i < fields.size(); ++i)
        values.push_back(record.values[i] ? *record.values[i] : emptyValue(fields[i].mark));
    return values;
}

void checkRoundTrip(const ParsedRecord& record, char separator) {
    std::vector<FieldValue> values = completed(record);
    std::string line = ExchangeLineWriter(ValueCodec(separator)).line(record.section, values);
    std::string bytes = kw::util::utf8ToWindows1252(line) + "\r\n";
    // Windows-1252 text that happens to be valid UTF-8 as well is taken for a UTF-8 file and refused.
    if (kw::util::isValidUtf8(bytes) && bytes.find_first_of(highBytes()) != std::string::npos) return;
    Collector again;
    ReadOutcome outcome = ExchangeReader(ValueCodec(separator)).read(bytes, again);
    if (!outcome.completed || again.records.size() != 1) std::abort();
    const auto& fields = sectionLayout(record.section).fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!travelsUnchanged(record.section, fields[i].name) || !again.records[0].values[i]) continue;
        if (*again.records[0].values[i] != values[i]) std::abort();
    }
}

// The regatta the inputs are imported into: created once, removed when the fuzzer ends.
// Messages of the record rules are not shown; every question is answered OK.
struct QuietMessages : kw::platform::MessageBox {
    kw::platform::Answer show(kw::platform::MsgKind, const std::string&, kw::platform::Buttons) override {
        return kw::platform::Answer::Ok;
    }
};

// The regatta the inputs are imported into, with the record rules installed as in the program:
// created once, removed when the fuzzer ends.
struct FuzzRegatta {
    FuzzRegatta()
        : folder(std::filesystem::temp_directory_path() / ("kw-fuzz-exchange-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder);
        for (kw::store::TableId id : kw::store::kRegattaTables) {
            dm.table(id).create(
                (folder / (std::string("Fuzz") + kw::store::fileLetter(id) + ".db")).string());
            for (kw::store::View* view : dm.viewsOf(id))
                view->open();
        }
        rules.install();
    }
    ~FuzzRegatta() {
        for (kw::store::TableId id : kw::store::kRegattaTables)
            dm.table(id).close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    kw::store::DataModule dm{kw::store::WriteSafety::Fast};
    kw::store::ClassParams params;
    kw::util::ErrorContext errors;
    QuietMessages messages;
    kw::store::RecordRules rules{dm, params, messages, errors};
};

FuzzRegatta& regatta() {
    static FuzzRegatta fuzzRegatta;
    return fuzzRegatta;
}

// As the import runs: the import-running switch on, one bulk update; then every record is removed
// again for the next input.
void importIntoRegatta(std::string_view bytes) {
    FuzzRegatta& r = regatta();
    kw::store::ScopedSwitch importing(r.rules.state().importRunning);
    kw::store::BulkUpdate bulk(r.dm);
    {
        kw::exchange::StoreExchangeTarget target(r.dm, [&r] { r.rules.classParamsRebuild().rebuild(); });
        ExchangeReader(ValueCodec(',')).read(bytes, target);
    }
    for (kw::store::TableId id : kw::store::kRegattaTables) {
        kw::store::Table& table = r.dm.table(id);
        std::vector<kw::store::RecordId> ids = table.ordered(std::string()).ids();
        for (kw::store::RecordId record : ids)
            table.deleteRecord(record);
    }
    bulk.commit();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (char separator : {',', '.'}) {
        Collector target;
        ExchangeReader(ValueCodec(separator)).read(bytes, target);
        for (const auto& record : target.records)
            checkRoundTrip(record, separator);
    }
    importIntoRegatta(bytes);
    return 0;
}
