#pragma once

#include "ui/EntryWindow.h"

namespace kw::entry {
class TSheetWf;
}

namespace kw::ui {

// The view of the race protocol page: class selector with its choice list, the protocol form, the
// navigator and the grid of the lead class's protocols.
class ProtocolPageView : public EntryPageView {
public:
    explicit ProtocolPageView(entry::TSheetWf& model, QWidget* parent = nullptr);
    void bind() override;

private:
    QWidget* selectorRow();
    QWidget* protocolBox();

    entry::TSheetWf& model_;
    QWidget* selector_ = nullptr;
};

} // namespace kw::ui
