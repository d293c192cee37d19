#pragma once

#include "kangaroo/KangarooList.h"
#include "kangaroo/KangarooStart.h"
#include "lists/Document.h"
#include "lists/FontMetrics.h"
#include "lists/FrameData.h"
#include "page/Button.h"
#include "page/Edit.h"
#include "page/Label.h"
#include "page/ListBox.h"
#include "page/Page.h"
#include "page/SpinEdit.h"

#include <functional>
#include <string>

namespace kw::platform {
class MessageBox;
}
namespace kw::store {
class ClassParams;
class DataModule;
} // namespace kw::store
namespace kw::util {
class ErrorContext;
}

namespace kw::kangaroo {

// The kangaroo start dialog ("Känguruh-Start", main menu "Känguruh-Startliste erstellen...",
// Ctrl+U): for the class with the kangaroo start, the operator types the planned race duration and
// the race number; "Startliste" computes every boat's start time, "Vorschau" and "Drucken" print
// the list. The duration and race are remembered in the settings INI file (section "Kaenguruh").
//
//   TKaenguruh dialog(dm, params, messages, errors);
//   dialog.FrameSource = ...; dialog.Metrics = ...;
//   if (dialog.execute(remembered)) ...   // false: no kangaroo class, the dialog did not open
class TKaenguruh : public page::Page {
public:
    static constexpr const char* kWindowName = "Kaenguruh"; // its position in section "Fenster"
    static constexpr const char* kListHeading = "  Ystick     Startzeit          Segel-Nr.      Yachtname    "
                                                "        Bootstyp                          "
                                                "Steuermann/frau";
    static constexpr const char* kNoKangarooClass =
        "Es wurde keine Klasse mit der Wertungsart \"Känguruh-Start\" gefunden!\rIn der Funktion \"Klassen\" "
        "definieren Sie bitte eine Klasse mit \"Känguruh-Start\".";
    static constexpr const char* kMissingYardstick =
        "Mindestens ein Boot hat  k e i n e n  Yardstick!\r\rFür Boote ohne eingegebene Yardstick-Zahl kann "
        "keine\rKänguruh-Startzeit berechnet werden.";
    static constexpr const char* kMinutesAbove59 =
        "Ungültige Eingabe!\rDer Minutenwert darf 59 nicht übersteigen!";
    static constexpr const char* kZeroBoatNote =
        "Das Boot mit dem höchsten Yardstick startet zuerst. \rDies ist das sogenannte Nullboot.";
    // A yardstick that is no whole number, or not above 0 with its correction, gives no start time.
    static std::string unusableYardstickMessage(const std::vector<std::string>& sailNumbers);

    static constexpr int kComputeError = 822;
    static constexpr int kDurationError = 821;
    static constexpr int kPrintError = 820;

    // The remembered settings (settings INI file, section "Kaenguruh").
    struct Remembered {
        std::string WfDauer;
        int WfNr = 1;
        int TagWfDauer = 0; // 1 when the stored duration was valid
    };

    page::Edit EdUKlNr{"EdUKlNr"};
    page::Edit EdUKlName{"EdUKlName"};
    page::SpinEdit SpinUWfNr{"SpinUWfNr"};
    page::Edit EdUWfDauer{"EdUWfDauer"};
    page::Button BtnStart{"BtnStart"};
    page::Button BtnVorschau{"BtnVorschau"};
    page::Button BtnDruck{"BtnDruck"};
    page::SpinEdit SpinUKopie{"SpinUKopie"};
    page::Button BtnCancel{"BtnCancel"};
    page::Label LblUKopf{"LblUKopf"}; // the column heading above the list
    page::ListBox lbKaenguruh{"lbKaenguruh"};
    page::Label LaUNullboot{"LaUNullboot"};

    TKaenguruh(store::DataModule& dm, store::ClassParams& params, platform::MessageBox& messages,
               util::ErrorContext& errors);

    // --- links set by the program
    std::function<lists::FrameData()> FrameSource;
    std::function<const lists::FontMetrics&()> Metrics;
    std::function<void(const lists::Document&, int copies)> ShowPreview;
    std::function<void(const lists::Document&, int copies)> PrintDocument;
    // Shows the dialog modally; returns when it is closed.
    std::function<void()> ShowModal;
    // Closing the dialog hands the settings to keep.
    std::function<void(const Remembered&)> OnStoreSettings;

    // Opens the dialog for the kangaroo class with the remembered settings; false (after the
    // warning) when the regatta has no kangaroo class.
    bool execute(const Remembered& remembered);
    // Prepares the dialog as execute() does without showing it (the command-line verb).
    bool prepare(const Remembered& remembered);

    int kangarooClassNo() const { return classNo_; }
    bool durationValid() const { return durationValid_; }
    const StartList& startList() const { return list_; }
    // The printed list of the last computation.
    lists::Document listDocument() const;
    // The settings as closing the dialog stores them.
    Remembered remembered() const;

    // Events
    void BtnStartClick();
    void EdUWfDauerChange();
    void EdUWfDauerExit();
    void SpinUWfNrChange();
    void BtnVorschauClick() { printList(true); }
    void BtnDruckClick() { printList(false); }
    void BtnCancelClick();

private:
    void clearList();
    void enablePrinting(bool on);
    void printList(bool preview);
    int durationSeconds() const;

    store::DataModule& dm_;
    store::ClassParams& params_;
    platform::MessageBox& messages_;
    util::ErrorContext& errors_;
    int classNo_ = 0;
    bool durationValid_ = false;
    StartList list_;
    std::string listDuration_; // the duration text the list was computed with
};

} // namespace kw::kangaroo
