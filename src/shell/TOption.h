#pragma once

#include "lists/OrganisingClub.h"
#include "lists/PictureNames.h"
#include "lists/UnitCaptions.h"
#include "page/Button.h"
#include "page/CheckBox.h"
#include "page/ComboBox.h"
#include "page/Edit.h"
#include "page/Page.h"
#include "page/PageControl.h"
#include "page/RadioGroup.h"
#include "page/SpinEdit.h"
#include "page/TabSheet.h"
#include "shell/OptionLinks.h"
#include "shell/RegattaOptions.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kw::platform {
struct Platform;
}
namespace kw::store {
class DataModule;
class View;
} // namespace kw::store
namespace kw::util {
class ErrorContext;
class IniFile;
} // namespace kw::util

namespace kw::shell {

class Settings;

// The options dialog ("Optionen..."): how the open regatta is entered, printed and exported. Most
// options live in the regatta's Regatta record and, once confirmed, also in the settings INI file
// as the defaults of the next new regatta; the organising club and "Yardstick immer einsteuern ?"
// live only in the INI file. Four pages: "Veranstaltender Club", "Daten-Konfiguration",
// "Listen-Druck/Text-Datei" and "HTML-Datei".
//
// Besides the dialog it offers what the regatta file group needs: filling a new regatta's record
// from the INI defaults, applying an opened regatta's options, and the unit captions of the lists.
class TOption : public page::Page {
public:
    static constexpr const char* kCaption = "Optionen...";
    static constexpr const char* kPages[] = {"Veranstaltender Club", "Daten-Konfiguration",
                                             "Listen-Druck/Text-Datei", "HTML-Datei"};
    static constexpr int kHtmlLines = 9;

    // The logo as the preview shows it: the file, whether it is shown, and the panel's size in
    // pixels by the chosen shape.
    struct LogoPreview {
        std::string file;
        bool visible = false;
        int width = 74;
        int height = 74;
    };

    page::PageControl PgCtrlOption{"PgCtrlOption"};
    page::TabSheet TabVeranstalter{"TabVeranstalter"};
    page::TabSheet TabDaten{"TabDaten"};
    page::TabSheet TabListen{"TabListen"};
    page::TabSheet TabHtml{"TabHtml"};

    // "Veranstaltender Club"
    page::Edit EdClubAbk{"EdClubAbk"};
    page::Edit EdClubName{"EdClubName"};
    page::Edit EdClubStrasse{"EdClubStrasse"};
    page::Edit EdClubOrt{"EdClubOrt"};
    page::Edit EdClubTel{"EdClubTel"};
    page::Edit EdClubRevier{"EdClubRevier"};

    // "Daten-Konfiguration"
    page::CheckBox ChBLand{"ChBLand"};
    page::CheckBox ChBCheckIn{"ChBCheckIn"};
    page::CheckBox ChBMeldeKarte{"ChBMeldeKarte"};
    page::CheckBox ChBSegelAnw{"ChBSegelAnw"};
    page::SpinEdit SpinEdSekWert{"SpinEdSekWert"};
    page::CheckBox ChBYachtName{"ChBYachtName"};
    page::CheckBox ChBSchiedsrichter{"ChBSchiedsrichter"};
    page::CheckBox ChBYNameListe{"ChBYNameListe"};
    page::CheckBox ChBIndYstK{"ChBIndYstK"};
    page::CheckBox ChBJGLang{"ChBJGLang"};
    page::CheckBox ChBDSV{"ChBDSV"};
    page::CheckBox ChBImmerYstick{"ChBImmerYstick"};
    page::CheckBox ChBBugNr{"ChBBugNr"};
    page::CheckBox ChBBugNrListe{"ChBBugNrListe"};
    page::CheckBox ChBNmGeld{"ChBNmGeld"};
    page::RadioGroup RGrpWind{"RGrpWind"}; // m/s, Beaufort, knots
    page::RadioGroup RGrpBahn{"RGrpBahn"}; // km, nautical miles
    page::ComboBox ComboStromFaktor{"ComboStromFaktor"};

    // "Listen-Druck/Text-Datei"
    page::RadioGroup RGrpNamen{"RGrpNamen"};
    page::CheckBox ChBNamenNeben{"ChBNamenNeben"};
    page::CheckBox ChBRaender{"ChBRaender"};
    page::SpinEdit SpinEdRandOben{"SpinEdRandOben"};
    page::SpinEdit SpinEdRandUnten{"SpinEdRandUnten"};
    page::CheckBox ChBGrafik{"ChBGrafik"};
    page::Edit EdLogoDatei{"EdLogoDatei"};
    page::Button BtnLogoDurchsuchen{"BtnLogoDurchsuchen"};
    page::RadioGroup RGrpGrafikForm{"RGrpGrafikForm"};
    page::CheckBox ChBWerbeGraf{"ChBWerbeGraf"};
    page::Edit EdWerbeDatei{"EdWerbeDatei"};
    page::Button BtnWerbeDurchsuchen{"BtnWerbeDurchsuchen"};
    page::RadioGroup RGrpSprache{"RGrpSprache"};

    // "HTML-Datei": the heading, and per line (1 to 9) whether it is shown and its font size step.
    page::RadioGroup RGrpHtmKopf{"RGrpHtmKopf"};
    std::vector<std::unique_ptr<page::CheckBox>> ChBHtm;    // "ChBHtm1" ... "ChBHtm9"
    std::vector<std::unique_ptr<page::SpinEdit>> SpinEdHtm; // "SpinEdHtm1" ... "SpinEdHtm9"

    page::Button BtnOK{"BtnOK"};
    page::Button BtnAbbrechen{"BtnAbbrechen"};

    TOption(platform::Platform& platform, Settings& settings, store::DataModule& dm,
            util::ErrorContext& errors);

    OptionLinks& links() { return links_; }

    // ---- for the regatta file group and the rest of the program -------------------------------
    // A new regatta (or a closed one): the working copy of the picture names is ",;" again.
    void resetForRegatta();
    // Fills the Regatta record being edited in the view with the option defaults of the INI file
    // (a new regatta); the caller posts it.
    void fillFromDefaults(store::View& regatta);
    // Edits (or inserts) the Regatta record, fills it from the INI defaults and posts it.
    void fillRegattaFromDefaults();
    // Takes the options of a regatta just opened: language, units and captions, picture names and
    // preview, logo shape, name layout, HTML heading and font sizes.
    void applyRegattaOptions();
    // Reads the organising club and "ImmerYstick" from the INI file.
    void readOrganisingClub();

    const lists::OrganisingClub& organisingClub() const { return club_; }
    bool alwaysLookUpYardstick() const { return ChBImmerYstick.checked(); }
    int windUnit() const { return windUnit_; }
    int courseUnit() const { return courseUnit_; }
    // The wind and course-length headings of the lists in the regatta's list language.
    const lists::UnitCaptions& captions() const { return captions_; }
    const std::string& currentFactor() const;
    const lists::PictureNames& pictureNames() const { return pictures_; }
    const std::string& logoFile() const { return logoFile_; }
    const std::string& advertFile() const { return advertFile_; }

    // ---- the dialog ---------------------------------------------------------------------------
    // Shows the dialog on the page of that caption (the first page for an unknown one).
    void open(const std::string& pageCaption);
    const LogoPreview& preview() const { return preview_; }
    // The view loads the logo into the preview; false when the file cannot be read as a picture.
    void setPreviewLoader(std::function<bool(const std::string& file)> loader) {
        loadPicture_ = std::move(loader);
    }
    // The preview changed (file, visibility or size).
    std::function<void()> OnPreviewChanged;

    void FormShow();
    void FormActivate();
    void ChBCheckInClick();
    void ChBYachtNameClick();
    void ChBBugNrClick();
    void ChBSchiedsrichterClick();
    void ChBIndYstKClick();
    void ComboStromFaktorExit();
    void RGrpGrafikFormClick();
    void BtnLogoDurchsuchenClick();
    void BtnWerbeDurchsuchenClick();
    void BtnOKClick();
    void BtnAbbrechenClick();

    static std::string logoMissingMessage(const std::string& file);
    static std::string advertMissingMessage(const std::string& file);
    static std::string choosePictureHint();
    static std::string pictureLoadMessage(const std::string& file);
    static std::string logoNameTooLongMessage(const std::string& name);
    static std::string advertNameTooLongMessage(const std::string& name);

private:
    struct FlagControl {
        page::CheckBox* box;
        const char* field;
    };

    // What the dialog may change before OK: its choices that are not read from the Regatta record
    // when it opens, the picture names and files being edited, and the current factor. "Abbrechen"
    // puts all of it back.
    struct DialogState {
        int wind = 0, course = 0, shape = 0, names = 0, heading = 0, factor = 0;
        std::vector<int> sizes;
        std::string factorText, fontSizes;
        lists::PictureNames pictures;
        std::string logoFile, advertFile, logoFolder, advertFolder, logoName, advertName;
        LogoPreview preview;
    };

    void addControls();
    void setUpControls();
    DialogState dialogState() const;
    void restoreDialogState(const DialogState& state);
    std::vector<FlagControl> flagControls();
    void enableDependents();
    void showOptions(const RegattaOptions& options);
    RegattaOptions optionsShown(const RegattaOptions& base);
    void showDefaultsExtras(const util::IniFile& ini);
    void showLogoFile();
    void showAdvertFile(const std::string& fullName);
    void showSizeFields();
    void showFactor();
    void takeSizeFields();
    void setCaptions(const std::string& language);
    void setPreviewSize();
    void loadPreview();
    void choosePicture(bool logo);
    void takePicture(bool logo, const std::string& file);
    void writeIniDefaults(const RegattaOptions& options);
    // Edits (or inserts) the Regatta record, fills it and posts it; `marksChanged` flags the post
    // to make the regatta changed.
    void postRegatta(const std::function<void(store::View&)>& fill, bool marksChanged);
    util::IniFile loadIni() const;
    bool regattaOpen() const;

    platform::Platform& platform_;
    Settings& settings_;
    store::DataModule& dm_;
    util::ErrorContext& errors_;
    OptionLinks links_;
    lists::OrganisingClub club_;
    lists::PictureNames pictures_;
    std::string logoFile_, advertFile_;
    std::string logoFolder_, advertFolder_;
    int windUnit_ = 3;
    int courseUnit_ = 1;
    lists::UnitCaptions captions_ = lists::UnitCaptions::of(3, 1, false);
    LogoPreview preview_;
    DialogState opened_;
    std::function<bool(const std::string&)> loadPicture_;
};

} // namespace kw::shell
