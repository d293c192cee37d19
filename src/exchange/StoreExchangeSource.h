#pragma once

#include "exchange/ExchangeWriter.h"

namespace kw::store {
class DataModule;
}

namespace kw::exchange {

// Reads the records of the open regatta's tables for the export, each table in its primary order
// (the settings table in the order of its records). Reading the tables themselves leaves every view
// of the program where it was; a table that is not open (an absent extra-crew table) gives no lines.
class StoreExchangeSource : public ExchangeSource {
public:
    explicit StoreExchangeSource(store::DataModule& dataModule) : dm_(dataModule) {}
    void records(Section section, const Emit& emit) override;

private:
    store::DataModule& dm_;
};

} // namespace kw::exchange
