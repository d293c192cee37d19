#pragma once

#include "masterdata/ClubChoice.h"
#include "page/Button.h"
#include "page/Edit.h"
#include "page/Page.h"

namespace kw::platform {
class MessageBox;
}
namespace kw::store {
class DataModule;
}
namespace kw::util {
class ErrorContext;
}

namespace kw::masterdata {

// The new-boat-type dialog ("  Neuen Boots-Typ speichern..."): a boat type missing from the boat-type
// file is stored on the spot, active, (error number 551) and written into the entry with its yardstick.
class TDialogBoot : public page::Page {
public:
    static constexpr const char* kWindowName = "DialogBoot";

    page::Edit EdBoot{"EdBoot"};
    page::Edit EdYstick{"EdYstick"};
    page::Edit EdAB{"EdAB"};
    page::Edit EdDef{"EdDef"};
    page::Edit EdKategorie{"EdKategorie"};
    page::Edit EdBemerkung{"EdBemerkung"};
    page::Button BtnSpeichern{"BtnSpeichern"};
    page::Button BtnAbbrechen{"BtnAbbrechen"};

    TDialogBoot(store::DataModule& dm, platform::MessageBox& messages, util::ErrorContext& errors,
                ChoiceTargets& targets);

    bool execute(const std::string& typedType);
    std::function<void()> ShowModal;

    void EdYstickExit();
    void BtnSpeichernClick();
    void BtnAbbrechenClick();

    static std::string digitsMessage();
    static std::string rangeMessage();
    static std::string emptyTypeMessage();
    static std::string emptyYardstickMessage();
    static std::string duplicateMessage(const std::string& type, const std::string& yardstick);
    static std::string notStoredMessage(const std::string& type);

private:
    bool yardstickAccepted();
    bool storeType();

    store::DataModule& dm_;
    platform::MessageBox& messages_;
    util::ErrorContext& errors_;
    ChoiceTargets& targets_;
    bool stored_ = false;
};

} // namespace kw::masterdata
