/*
 * Drives the kangaroo start dialog. prepare() finds the kangaroo class and restores the remembered
 * duration and race. The duration edit decides whether a start list may be computed.
 * BtnStartClick() computes the list and shows it, and the print buttons lay it out through the
 * links the program sets. Any change to the duration or race clears the list and disables
 * printing, so a list on screen or paper always belongs to the current inputs.
 */
#include "kangaroo/TKaenguruh.h"

#include "lists/ListFrame.h"
#include "platform/MessageBox.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "util/ErrorContext.h"
#include "util/ErrorNumberBox.h"
#include "util/Padding.h"
#include "util/TimeText.h"

namespace kw::kangaroo {

namespace {

// Error-context step number for computeStartList, next to the header's 820 to 822.
constexpr int kComputeSort = 823;

// Comma-separated sail numbers for the message: {"12", "G 7"} gives "12, G 7", and an empty vector
// gives an empty text.
std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts)
        out += (out.empty() ? "" : ", ") + t;
    return out;
}

} // namespace

std::string TKaenguruh::unusableYardstickMessage(const std::vector<std::string>& sailNumbers) {
    return "Mindestens ein Boot hat einen ungültigen Yardstick!\r\rFür Boote, deren Yardstick keine ganze "
           "Zahl "
           "über 0 ist,\rkann keine Känguruh-Startzeit berechnet werden.\rSegel-Nr.: " +
           joined(sailNumbers);
}

TKaenguruh::TKaenguruh(store::DataModule& dm, store::ClassParams& params, platform::MessageBox& messages,
                       util::ErrorContext& errors)
    : Page(kWindowName), dm_(dm), params_(params), messages_(messages), errors_(errors) {
    setCaption("Känguruh-Start");
    for (page::Control* c : std::initializer_list<page::Control*>{
             &EdUKlNr, &EdUKlName, &SpinUWfNr, &EdUWfDauer, &BtnStart, &BtnVorschau, &BtnDruck, &SpinUKopie,
             &BtnCancel, &LblUKopf, &lbKaenguruh, &LaUNullboot})
        add(*c);
    EdUKlNr.setCaption("KlNr");
    EdUKlNr.setReadOnly(true);
    EdUKlName.setCaption("Klassen-Name");
    EdUKlName.setReadOnly(true);
    SpinUWfNr.setCaption("Wf-Nr");
    SpinUWfNr.setRange(1, 15);
    EdUWfDauer.setCaption("Geplante WF-Dauer");
    EdUWfDauer.setMaxLength(5);
    BtnStart.setCaption("Startliste");
    BtnVorschau.setCaption("Vorschau");
    BtnDruck.setCaption("Drucken");
    SpinUKopie.setCaption("Anzahl Drucklisten");
    SpinUKopie.setRange(1, 99);
    SpinUKopie.setValue(1);
    BtnCancel.setCaption("Schließen");
    LblUKopf.setCaption(kListHeading);
    LaUNullboot.setCaption(kZeroBoatNote);
    LaUNullboot.setVisible(false);
    BtnStart.OnClick = [this] { BtnStartClick(); };
    BtnVorschau.OnClick = [this] { BtnVorschauClick(); };
    BtnDruck.OnClick = [this] { BtnDruckClick(); };
    BtnCancel.OnClick = [this] { BtnCancelClick(); };
    // Typing in the duration only clears the list; the text is checked when the edit is left, in
    // EdUWfDauerExit().
    EdUWfDauer.OnChange = [this] { EdUWfDauerChange(); };
    EdUWfDauer.OnExit = [this] { EdUWfDauerExit(); };
    SpinUWfNr.OnChange = [this] { SpinUWfNrChange(); };
}

// ---- opening and closing ---------------------------------------------------------------------------

bool TKaenguruh::prepare(const Remembered& remembered) {
    // Resets what an earlier opening left behind, so a failed search for the class shows no stale
    // class, list or note.
    LaUNullboot.setVisible(false);
    EdUKlNr.setText("");
    EdUKlName.setText("");
    clearList();
    classNo_ = kangarooClass(params_);
    // Without a kangaroo class the dialog does not open: execute() returns false after this
    // warning.
    if (classNo_ == 0) {
        messages_.warning(kNoKangarooClass);
        return false;
    }
    EdUKlNr.setText(std::to_string(classNo_));
    EdUKlName.setText(params_.at(classNo_).Name);
    EdUWfDauer.setText(remembered.WfDauer);
    // Filling the edit from the settings is no user edit, and clearing the modified mark keeps
    // EdUWfDauerExit() from checking it again.
    EdUWfDauer.setModified(false);
    SpinUWfNr.setValue(remembered.WfNr);
    SpinUWfNr.setModified(false);
    SpinUKopie.setValue(1);
    // A stored mark alone does not make a duration valid: the text must read as one too.
    const util::TimeReading duration = util::readHourMinuteText(remembered.WfDauer);
    // A text that reads as zero seconds is refused here too, just as EdUWfDauerExit() refuses it.
    durationValid_ = remembered.TagWfDauer == 1 && duration.ok() && duration.parts.totalSeconds() > 0;
    BtnStart.setEnabled(durationValid_);
    return true;
}

bool TKaenguruh::execute(const Remembered& remembered) {
    if (!prepare(remembered)) return false;
    show();
    // Without a ShowModal link the dialog is only shown, and execute() returns at once.
    if (ShowModal) ShowModal();
    return true;
}

TKaenguruh::Remembered TKaenguruh::remembered() const {
    // TagWfDauer stores 1 only for a duration that passed the checks, so the next prepare() can
    // rely on the mark together with the text.
    return {EdUWfDauer.text(), SpinUWfNr.value(), durationValid_ ? 1 : 0};
}

void TKaenguruh::BtnCancelClick() {
    // The settings are handed over before closing even when the duration is invalid; TagWfDauer
    // then stores 0.
    if (OnStoreSettings) OnStoreSettings(remembered());
    close();
}

// ---- duration and race -----------------------------------------------------------------------------

void TKaenguruh::clearList() {
    // Drops the computed list and its duration text and disables both print buttons, the state
    // that every edit of duration or race returns to.
    list_ = {};
    listDuration_.clear();
    lbKaenguruh.setItems({});
    LaUNullboot.setVisible(false);
    enablePrinting(false);
}

void TKaenguruh::enablePrinting(bool on) {
    BtnVorschau.setEnabled(on);
    BtnDruck.setEnabled(on);
}

void TKaenguruh::EdUWfDauerChange() {
    clearList();
}

void TKaenguruh::SpinUWfNrChange() {
    clearList();
}

void TKaenguruh::EdUWfDauerExit() {
    // Leaving an edit the user did not change keeps the list; only a typed change is checked.
    if (!EdUWfDauer.modified()) return;
    EdUWfDauer.setModified(false);
    clearList();
    const util::TimeReading reading = util::readHourMinuteText(EdUWfDauer.text());
    // A minute value above 59 is refused with an error in the kDurationError context, the text is
    // emptied and the focus goes back to the edit.
    if (reading.status == util::TimeTextStatus::OutOfRange) {
        util::ErrorContext::Step step(errors_, kDurationError);
        messages_.error(kMinutesAbove59);
        EdUWfDauer.setText("");
        durationValid_ = false;
        EdUWfDauer.setFocus();
    } else if (reading.ok() && reading.parts.totalSeconds() == 0) {
        EdUWfDauer.setText("");
        durationValid_ = false;
    } else {
        // An incomplete duration ("1 :3 ") is no duration.
        durationValid_ = reading.ok();
    }
    BtnStart.setEnabled(durationValid_);
}

int TKaenguruh::durationSeconds() const {
    const util::TimeReading reading = util::readHourMinuteText(EdUWfDauer.text());
    // Reads the edit again on each call; an unreadable text gives 0, which BtnStartClick()
    // refuses.
    return reading.ok() ? reading.parts.totalSeconds() : 0;
}

// ---- the start list --------------------------------------------------------------------------------

void TKaenguruh::BtnStartClick() {
    // BtnStartClick() is public, so the button's enabled state alone does not guard it.
    if (classNo_ == 0 || !durationValid_ || durationSeconds() == 0) return;
    clearList();
    // runGuarded returns false when the computation failed; the list is then reset and nothing is
    // shown or warned about.
    const bool ran = util::runGuarded(errors_, messages_, [this] {
        util::ErrorContext::Step step(errors_, kComputeError);
        lists::FrameData options;
        options.readRegatta(dm_.table(store::TableId::Regatta));
        StartListSettings settings;
        settings.durationSeconds = durationSeconds();
        settings.individualCorrection = options.IndYstK;
        settings.yachtNames = options.YachtNa_SNr;
        settings.nameStructure = options.NamenStrukt;
        const std::vector<KangarooBoat> boats = readKangarooBoats(dm_, classNo_);
        // A second step, kComputeSort, is opened for computeStartList once the boats have been
        // read.
        util::ErrorContext::Step sort(errors_, kComputeSort);
        list_ = computeStartList(boats, settings);
    });
    if (!ran) {
        list_ = {};
        return;
    }
    // Keeps the duration text the list was computed with; listDocument() prints this text.
    listDuration_ = EdUWfDauer.text();
    std::vector<std::string> rows;
    for (const StartLine& l : list_.lines)
        rows.push_back(l.yardstickText() + "\t" + l.startTimeText() + "\t" + l.sailNo + "\t" + l.yacht +
                       "\t" + l.boatType + "\t" + l.helmsman);
    lbKaenguruh.setItems(rows);
    // A list that leaves out a boat may be viewed but not printed; the warnings below give the
    // reason.
    enablePrinting(list_.complete());
    if (!list_.missing.empty()) messages_.warning(kMissingYardstick);
    if (!list_.unusable.empty()) messages_.warning(unusableYardstickMessage(list_.unusable));
    LaUNullboot.setVisible(list_.complete());
}

lists::Document TKaenguruh::listDocument() const {
    // Without the frame and font-metric links there is nothing to lay out, so an empty document is
    // returned.
    if (!FrameSource || !Metrics) return {};
    KangarooListInput input;
    input.classNo = classNo_;
    input.className = params_.at(classNo_).Name;
    input.race = SpinUWfNr.value();
    input.durationText = listDuration_;
    input.list = list_;
    const lists::FrameData frame = FrameSource();
    lists::PictureNotices notices(messages_);
    const lists::ListFrame listFrame(frame, notices);
    return layOutKangarooList(input, listFrame, Metrics());
}

void TKaenguruh::printList(bool preview) {
    // The preview button's state stands for a printable list, because enablePrinting() sets both
    // buttons together.
    if (!BtnVorschau.enabled()) return;
    const int copies = SpinUKopie.value();
    util::runGuarded(errors_, messages_, [&] {
        util::ErrorContext::Step step(errors_, kPrintError);
        const lists::Document document = listDocument();
        if (preview && ShowPreview) ShowPreview(document, copies);
        if (!preview && PrintDocument) PrintDocument(document, copies);
    });
    // The copy count goes back to 1 after every attempt, including a failed one.
    SpinUKopie.setValue(1);
}

} // namespace kw::kangaroo
