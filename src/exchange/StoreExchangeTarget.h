#pragma once

#include "exchange/ExchangeReader.h"

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kw::store {
class DataModule;
class View;
} // namespace kw::store

namespace kw::exchange {

// Stores the records of the exchange file into the open regatta through the program's views, so that
// the record rules see them: the settings line edits the settings record (inserting it into an empty
// table), class, entry, result and race protocol lines are inserted, and an extra-crew line is
// stored in the extra-crew record of its entry key (created when there is none yet). The views it
// uses get their index and filter back when the object ends.
class StoreExchangeTarget : public ExchangeTarget {
public:
    // beforeFirstEntry runs once, before the first entry is stored: the class parameters are rebuilt
    // from the imported classes there, so that the entry rules see them.
    StoreExchangeTarget(store::DataModule& dataModule, std::function<void()> beforeFirstEntry);
    ~StoreExchangeTarget() override;
    StoreExchangeTarget(const StoreExchangeTarget&) = delete;
    StoreExchangeTarget& operator=(const StoreExchangeTarget&) = delete;

    void check(const ParsedRecord& record) override;
    void checked() override;
    void store(const ParsedRecord& record) override;
    void finish() override;

private:
    struct KeptView {
        store::View* view;
        std::string index;
        std::string filter;
        bool filtered;
    };

    store::View& viewFor(Section section);
    // The view in primary order without filter; its settings are put back at the end.
    store::View& unfiltered(store::View& view);
    void storeSettings(store::View& view, const ParsedRecord& record);
    void storeCrew(store::View& view, const ParsedRecord& record);
    void assignAndPost(store::View& view, const ParsedRecord& record);

    store::DataModule& dm_;
    std::function<void()> beforeFirstEntry_;
    bool entriesStarted_ = false;
    std::vector<KeptView> kept_;
    std::vector<std::vector<int>> positions_; // per section: table field of each listed field
    std::vector<std::size_t> checkedRecords_; // per section: records of the file
    // Crew lines waiting for their entry, by the entry key in upper case, in file order.
    std::unordered_map<std::string, ParsedRecord> waitingCrew_;
    std::vector<std::string> waitingOrder_;
};

} // namespace kw::exchange
