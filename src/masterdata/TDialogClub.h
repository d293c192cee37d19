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

// The new-club dialog ("  Neuen Segelclub speichern..."): a club missing from the club file is
// stored on the spot (error number 501) and written into the entry's person slot.
class TDialogClub : public page::Page {
public:
    static constexpr const char* kWindowName = "DialogClub";

    page::Edit EdClub{"EdClub"};
    page::Edit EdDSVNr{"EdDSVNr"};
    page::Edit EdClubName{"EdClubName"};
    page::Edit EdBemerkung{"EdBemerkung"};
    page::Button BtnSpeichern{"BtnSpeichern"};
    page::Button BtnAbbrechen{"BtnAbbrechen"};

    TDialogClub(store::DataModule& dm, platform::MessageBox& messages, util::ErrorContext& errors,
                ChoiceTargets& targets);

    // Shows the dialog for a person slot with the typed abbreviation; true when a club was stored.
    bool execute(int person, const std::string& typedClub);
    std::function<void()> ShowModal;

    void BtnSpeichernClick();
    void BtnAbbrechenClick();

    static std::string emptyMessage();
    static std::string duplicateMessage(const std::string& club, const std::string& number);
    static std::string notStoredMessage(const std::string& club);

private:
    bool storeClub();

    store::DataModule& dm_;
    platform::MessageBox& messages_;
    util::ErrorContext& errors_;
    ChoiceTargets& targets_;
    int person_ = 1;
    bool stored_ = false;
};

} // namespace kw::masterdata
