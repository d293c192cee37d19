#pragma once

#include "lists/Document.h"
#include "lists/FontMetrics.h"
#include "lists/FrameData.h"
#include "lists/ListOptions.h"
#include "page/Button.h"
#include "page/CheckBox.h"
#include "page/ComboBox.h"
#include "page/Edit.h"
#include "page/EntryPage.h"
#include "page/Memo.h"
#include "page/Panel.h"
#include "page/RadioButton.h"
#include "page/RadioGroup.h"
#include "page/SpinEdit.h"

#include <array>
#include <functional>
#include <string>

namespace kw::platform {
class MessageBox;
}
namespace kw::scoring {
class ScoringEngine;
}
namespace kw::store {
struct ClassParam;
class ClassParams;
class DataModule;
} // namespace kw::store
namespace kw::util {
class ErrorContext;
}

namespace kw::masterdata {
class ClubDirectory;
}
namespace kw::lists {

// The print page ("Drucken") of the entry window: the operator chooses a list in one of four
// groups, the class or classes it covers and its options, and previews or prints it. The lower
// panel's choices are read as one ListOptions value, which the command-line verbs fill alike.
//
//   TSheetDrucken page(dm, params, engine, messages, errors, metrics);
//   page.FrameSource = [&] { ... frame data of the open regatta ... };
//   page.ShowPreview = [&](const Document& d, int copies) { ... };
//   page.RGrpDrListe3.viewSelected(2);            // "4 WF, mehrzeilig, Rang + Punkte pro WF ..."
//   type(page.EdDrKlNr, "3"); page.BtnDrVorschau.click();
class TSheetDrucken : public page::EntryPage {
public:
    static constexpr const char* kCaption = "Drucken";
    static constexpr int kGroupCount = 4;

    page::Panel LblDrUeberschrift{"LblDrUeberschrift"};
    page::RadioGroup RGrpDrAuswahl{"RGrpDrAuswahl"}; // the four groups
    std::array<page::RadioGroup, kGroupCount> RGrpDrListe{
        page::RadioGroup{"RGrpDrListe1"}, page::RadioGroup{"RGrpDrListe2"}, page::RadioGroup{"RGrpDrListe3"},
        page::RadioGroup{"RGrpDrListe4"}};
    page::Edit EdDrKlNr{"EdDrKlNr"};
    page::Edit EdDrKlName{"EdDrKlName"};
    page::Edit EdDrWfNr{"EdDrWfNr"};
    page::SpinEdit SpinEdDrKop{"SpinEdDrKop"};
    page::ComboBox CbDrErg{"CbDrErg"};
    page::ComboBox CbDrSeg{"CbDrSeg"};
    page::ComboBox CbDrSpalt{"CbDrSpalt"};
    page::SpinEdit SpinEdDrLeerZ{"SpinEdDrLeerZ"};
    page::SpinEdit SpinEdDrBoote{"SpinEdDrBoote"};
    page::SpinEdit SpinEdTeamStreich{"SpinEdTeamStreich"};
    page::Panel GrBoxDrEnde{"GrBoxDrEnde"};
    page::CheckBox CbDrWind{"CbDrWind"};
    page::CheckBox CbDrWfZeit{"CbDrWfZeit"};
    page::CheckBox CbDrRegHinweis{"CbDrRegHinweis"};
    page::Panel GrBoxDrVon{"GrBoxDrVon"};
    page::RadioButton RbDrClubName{"RbDrClubName"};
    page::RadioButton RbDrBoot{"RbDrBoot"};
    page::RadioButton RbDrYstK{"RbDrYstK"};
    page::RadioButton RbDrORC{"RbDrORC"};
    page::Panel GrBoxDrBoote{"GrBoxDrBoote"};
    page::RadioButton RBtnDrAlleBoote{"RBtnDrAlleBoote"};
    page::RadioButton RBtnDrErstesDrittel{"RBtnDrErstesDrittel"};
    page::RadioButton RBtnDrErsteBoote{"RBtnDrErsteBoote"};
    page::SpinEdit SpinEdDrAnzahl{"SpinEdDrAnzahl"};
    page::CheckBox CbDrSiegEhr{"CbDrSiegEhr"};
    page::CheckBox CbDrPresse{"CbDrPresse"};
    page::Panel PanelDrHinweis{"PanelDrHinweis"};
    page::Memo MemoDrHinweis{"MemoDrHinweis"};
    page::Button BtnDrHinweisOk{"BtnDrHinweisOk"};
    page::Button BtnDrHinweisAbbr{"BtnDrHinweisAbbr"};
    page::Memo Description{"Description"};
    page::Button BtnDrVorschau{"BtnDrVorschau"};
    page::Button BtnDrDrucken{"BtnDrDrucken"};
    page::Button BtnDrTextDatei{"BtnDrTextDatei"};
    page::Button BtnDrHtmlDatei{"BtnDrHtmlDatei"};

    TSheetDrucken(store::DataModule& dm, store::ClassParams& params, scoring::ScoringEngine& engine,
                  platform::MessageBox& messages, util::ErrorContext& errors);

    // --- links set by the program
    // The frame of the lists: regatta options, organiser, pictures, timestamp.
    std::function<FrameData()> FrameSource;
    // How lists are measured (the program's type faces).
    std::function<const FontMetrics&()> Metrics;
    // The club file the lists look full club names up in; none when not set.
    const masterdata::ClubDirectory* Clubs = nullptr;
    // Shows the document in the preview window / sends it to the printer with the copy count.
    std::function<void(const Document&, int copies)> ShowPreview;
    std::function<void(const Document&, int copies)> PrintDocument;
    // "M": the class choice dialog for the print page; true when it was accepted.
    std::function<bool(bool primaryOnly)> ChooseSeveralClasses;
    // A stored choice of a class changed (the regatta is changed).
    std::function<void()> OnMarkChanged;
    // "&Text-Datei" / "&HTML-Datei": writes the files of the chosen list for the selected classes
    // (the program hands this to the result-file export).
    std::function<void(const ListOptions&)> WriteTextFiles;
    std::function<void(const ListOptions&)> WriteHtmlFiles;
    // The settings INI's "TeamStreicher" and "Siegerehrung" values changed.
    std::function<void(int teamDiscards, int boatSelection)> OnSettingsChanged;

    // The entries of "Drucken von ...", in the order of the frame (ListOptions::printOf).
    enum PrintOfEntry { ClubNames = 0, BoatType = 1, YardstickReason = 2, OrcFactors = 3 };
    // Why an entry of "Drucken von ..." is not offered; None when it is.
    enum class PrintOfBar {
        None,
        FederationNumbersSuppressed, // club names on the entry list while DSV numbers are suppressed
        PlainClassScoring,           // a yardstick reason in a class without handicap factors
        TimeOnTime,                  // a yardstick reason in an ORC club time-on-time class
        NoIndividualCorrection,      // a yardstick reason while corrections per boat are not used
        NotTimeOnDistance,           // ORC factors on the entry list of another than a time-on-distance class
    };
    // The rule of one entry for a list kind, a class and the regatta's options "DSV" (federation
    // numbers suppressed) and "IndYstK" (yardstick corrections per boat).
    static PrintOfBar printOfBar(PrintOfEntry entry, ListKind kind, const store::ClassParam& c,
                                 bool federationNumbersSuppressed, bool individualCorrection);
    // The rule of one entry as the page applies it now: an entry is offered only when every selected
    // class allows it; classNo (when given) receives the first class that bars it.
    PrintOfBar printOfBarNow(PrintOfEntry entry, int* classNo = nullptr) const;
    // The regatta's options changed: the entries of "Drucken von ..." follow them (while a class is
    // chosen).
    void regattaOptionsChanged();

    // The list kind chosen (the number every list reads).
    ListKind listKind() const { return kind_; }
    // Picks the entry of a kind in the first group that holds it, as the operator clicks it; false
    // when no group offers the kind.
    bool chooseKind(ListKind kind);
    // The lower panel as one value.
    ListOptions options() const;
    // The classes selected (print marks), ascending.
    std::vector<int> selectedClasses() const;
    // The checks of preview and print before a list is produced (lines of the blank sheets, race of
    // the finish and single-race lists); false after the refusal was shown.
    bool checkBeforeList();
    // The list of the selected classes as preview and print produce it; empty when a check refused.
    Document produceList();

    // The main window's "Drucken": the page with cleared class fields and one copy.
    void openForPrinting();
    void setSettings(int teamDiscards, int boatSelection);

    void regattaOpened() override;
    void regattaClosed() override;
    void pageEntered() override;

    // Events
    void ChooseList();
    void ClassFieldExit();
    void RaceFieldExit();
    void PreviewOrPrint(bool preview);
    void FileClick(bool html);
    void ResultStatusChange();
    void EndOfListClick();
    void CheckInChange();
    void BoatSelectionClick();
    void RemarkChange();
    void RemarkTakeOver();
    void RemarkCancel();

private:
    void addControls();
    void setUpItems();
    void showFieldsForKind();
    void setDescription();
    void enableOptions(bool on);
    void clearClass();
    bool acceptClass(int classNo);
    void loadClassChoices(int classNo);
    // Enables, shows and chooses the entries of "Drucken von ..." as the rules allow for the
    // selected classes; a chosen entry that is taken away gives way to "Bootstyp, Klassen-Zuordnung".
    void applyPrintOfRules();
    void writeClassField(const char* field, int value);
    bool isResultKind() const;
    int resultStatusOf(int classNo) const;

    store::DataModule& dm_;
    store::ClassParams& params_;
    scoring::ScoringEngine& engine_;
    platform::MessageBox& messages_;
    util::ErrorContext& errors_;
    ListKind kind_ = ListKind::FourRaces;
    bool multiple_ = false;
    int currentClass_ = 0;
    bool loading_ = false;
};

} // namespace kw::lists
