#pragma once

#include "page/Button.h"
#include "page/Edit.h"
#include "page/Page.h"

#include <array>
#include <functional>

namespace kw::platform {
class MessageBox;
}
namespace kw::store {
class View;
}

namespace kw::masterdata {

// The helmsman's address dialog ("Steuerman/frau Adressen-Eingabe"): name, first name, street, town,
// telephone, e-mail and remark of the current entry. "OK" stores them with the entry, "Abbrechen"
// leaves the entry as it was.
class TDialogStmAdr : public page::Page {
public:
    static constexpr const char* kWindowName = "DialogStmAdr";
    static constexpr const char* kFields[7] = {"StmName", "StmVName", "StmStrasse", "StmPLZOrt",
                                               "StmTel",  "StmEMail", "Sonstiges"};

    std::array<page::Edit, 7> fields{page::Edit{"EdAdrStmName"},    page::Edit{"EdAdrStmVName"},
                                     page::Edit{"EdAdrStmStrasse"}, page::Edit{"EdAdrStmPLZOrt"},
                                     page::Edit{"EdAdrStmTel"},     page::Edit{"EdAdrStmEMail"},
                                     page::Edit{"EdAdrSonstiges"}};
    page::Button BtnOK{"BtnOK"};
    page::Button BtnAbbrechen{"BtnAbbrechen"};

    TDialogStmAdr(store::View& entries, platform::MessageBox& messages);

    // Shows the current entry's address; true when "OK" stored it.
    bool execute();
    std::function<void()> ShowModal;

    void BtnOKClick();
    void BtnAbbrechenClick();

private:
    store::View& entries_;
    platform::MessageBox& messages_;
    bool stored_ = false;
};

} // namespace kw::masterdata
