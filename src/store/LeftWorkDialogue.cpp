/*
 * Settles, at open, the working tables that a program which ended without closing left beside a
 * regatta. First it undoes any operation that program left unfinished. It then drops tables that
 * hold nothing new, moves incomplete or unusable ones aside, or asks the operator whether to
 * recover them or to open the stored state. droppedOperation_ carries the name of the undone
 * operation from undoInterruptedOperation() into the messages, and keptAsideFolder_ records where
 * tables were moved. keepAsideForeignWork() moves the work aside without asking.
 */
#include "store/LeftWorkDialogue.h"

#include "platform/Platform.h"
#include "store/LeftWork.h"
#include "store/OperationMark.h"
#include "util/FilePaths.h"
#include "util/Padding.h"

namespace kw::store {

using platform::Answer;
using platform::Buttons;
using platform::MsgKind;
using util::fileNameOf;
using util::folderOf;

// Day and month as two digits: day 5, month 3 gives "05.03." followed by the year.
std::string messageDate(const platform::DateTime& t) {
    return util::zeroPadded(t.day, 2) + "." + util::zeroPadded(t.month, 2) + "." + std::to_string(t.year);
}

// Hours and minutes only; the seconds are dropped.
std::string messageClock(const platform::DateTime& t) {
    return util::zeroPadded(t.hour, 2) + ":" + util::zeroPadded(t.minute, 2);
}

LeftWorkDialogue::LeftWorkDialogue(FileCopier& files, platform::Platform& platform,
                                   const FileGroupLinks& links)
    : files_(files), platform_(platform), links_(links) {}

bool LeftWorkDialogue::keepAsideForeignWork(const std::string& base) {
    // The main file name is built from the base and is used only in messages.
    if (!undoInterruptedOperation(base + ".r47", base)) return false;
    // The name of the undone operation is cleared, so it is reported nowhere on this path.
    droppedOperation_.clear();
    LeftWork left = LeftWork::find(files_, base);
    if (left.empty()) return true;
    std::string folder = LeftWork::asideFolder(base, platform_.clock.now());
    // Moves the tables directly, so keptAsideFolder_ is not set here.
    if (!left.keepAside(folder)) {
        platform_.messages.error("Die ungesicherten Daten der Regatta \"" + fileNameOf(base) +
                                 "\" im Ordner\r\"" + folderOf(base) +
                                 "\"\rkonnten nicht aufbewahrt werden.");
        return false;
    }
    platform_.messages.information(
        "Im Ordner \"" + folderOf(base) + "\" lagen ungesicherte Daten der Regatta \"" + fileNameOf(base) +
        "\",\rdie nicht ordnungsgemäß geschlossen wurde. Sie wurden im Ordner\r\"" + folder +
        "\"\raufbewahrt.");
    return true;
}

// Working tables beside the group at open: a program ended without closing the regatta. Tables
// that hold nothing new are dropped; otherwise the operator decides.
LeftWorkDialogue::Choice LeftWorkDialogue::settle(const std::string& mainFile, const std::string& base) {
    // Cleared first, so that a name from an earlier open is not reported again.
    droppedOperation_.clear();
    if (!undoInterruptedOperation(mainFile, base)) return Choice::Cancel;
    LeftWork left = LeftWork::find(files_, base);
    if (left.empty()) {
        reportDroppedOperation(mainFile);
        return Choice::None;
    }
    // Only the name is worked out here; the folder is created only when tables are moved into it.
    std::string folder = LeftWork::asideFolder(base, platform_.clock.now());
    // The time is read before the checks below run.
    const std::optional<platform::DateTime> changed = left.lastChanged();
    if (left.incomplete()) {
        // What an open or a close cut short left: the stored group's tables, or tables being dropped.
        if (!left.differsFrom(mainFile)) {
            left.remove();
            reportDroppedOperation(mainFile);
            return Choice::None;
        }
        if (!keptAside(left, folder)) return Choice::Cancel;
        platform_.messages.information(
            "Im Ordner \"" + folderOf(base) + "\" lagen unvollständige Arbeitstabellen der Regatta \"" +
            fileNameOf(mainFile) + "\".\rSie wurden im Ordner\r\"" + folder + "\"\raufbewahrt.");
        return Choice::None;
    }
    std::vector<std::string> damaged = left.damaged();
    if (!damaged.empty()) {
        std::string text =
            "Die wiederhergestellten Daten der Regatta \"" + fileNameOf(mainFile) + "\" sind beschädigt:";
        for (const std::string& f : damaged)
            text += "\r\"" + f + "\"";
        text +=
            "\r\rDen zuletzt gesicherten Stand öffnen? Die wiederhergestellten Daten werden im Ordner\r\"" +
            folder + "\"\raufbewahrt.";
        // Damaged tables cannot be recovered: the only choices are the stored state or nothing.
        if (ask(mainFile, true, text) != Choice::OpenStored) return Choice::Cancel;
        return keptAside(left, folder) ? Choice::OpenStored : Choice::Cancel;
    }
    // Tables that are complete, sound and unchanged are removed without asking.
    if (!left.differsFrom(mainFile)) {
        left.remove();
        reportDroppedOperation(mainFile);
        return Choice::None;
    }
    std::string text = "Die Regatta \"" + fileNameOf(mainFile) +
                       "\" wurde nicht ordnungsgemäß geschlossen.\rIhre ungesicherten Änderungen";
    if (changed)
        text += " (letzte Änderung am " + messageDate(*changed) + " um " + messageClock(*changed) + " Uhr)";
    text += " sind noch vorhanden.";
    // The undone operation is named, because its changes are missing from the data offered.
    if (!droppedOperation_.empty())
        text += "\rDer Arbeitsschritt \"" + droppedOperation_ +
                "\" war nicht abgeschlossen; er ist darin  n i c h t  enthalten.";
    text += "\r\rSollen sie übernommen werden?\r\r"
            "Ja: die Regatta mit den wiederhergestellten Daten öffnen; gesichert werden sie beim nächsten "
            "Speichern.\r"
            "Nein: den zuletzt gesicherten Stand öffnen; die wiederhergestellten Daten werden im Ordner\r\"" +
            folder + "\" aufbewahrt.\rAbbrechen: nichts öffnen.";
    Choice choice = ask(mainFile, false, text);
    // Recover leaves the tables in place for the open. OpenStored moves them aside first and
    // cancels if that fails.
    if (choice == Choice::OpenStored && !keptAside(left, folder)) return Choice::Cancel;
    return choice;
}

// Puts the working tables back as they were before an operation the program that died left
// unfinished; false (after the message) when they cannot be put back, and then nothing opens.
bool LeftWorkDialogue::undoInterruptedOperation(const std::string& mainFile, const std::string& base) {
    try {
        // When no operation was interrupted, the name is empty and no message follows.
        droppedOperation_ = OperationMark::undoInterrupted(base).value_or("");
        return true;
    } catch (const std::exception&) {
        platform_.messages.error("Die Arbeitstabellen der Regatta \"" + fileNameOf(mainFile) +
                                 "\" konnten nicht auf den Stand vor einem unterbrochenen Arbeitsschritt\r"
                                 "zurückgesetzt werden. Die Regatta wird nicht geöffnet.");
        return false;
    }
}

void LeftWorkDialogue::reportDroppedOperation(const std::string& mainFile) {
    if (droppedOperation_.empty()) return;
    platform_.messages.information("Der Arbeitsschritt \"" + droppedOperation_ + "\" in der Regatta \"" +
                                   fileNameOf(mainFile) +
                                   "\" war nicht abgeschlossen, als das Programm endete.\r"
                                   "Seine Änderungen wurden verworfen.");
}

// Moves left working tables aside; false (after the message) when they could not be moved, and then
// nothing may be opened over them.
bool LeftWorkDialogue::keptAside(const LeftWork& left, const std::string& folder) {
    // The folder is recorded only after a successful move.
    if (left.keepAside(folder)) {
        keptAsideFolder_ = folder;
        return true;
    }
    platform_.messages.error("Die wiederhergestellten Daten konnten nicht im Ordner\r\"" + folder +
                             "\"\raufbewahrt werden. Die Regatta wird nicht geöffnet.");
    return false;
}

LeftWorkDialogue::Choice LeftWorkDialogue::ask(const std::string& mainFile, bool damaged,
                                               const std::string& text) {
    Answer answer;
    // When the link is set, it gives the answer. The text is shown only as a warning for damaged
    // tables, and not at all otherwise.
    if (links_.answerLeftWork) {
        if (damaged) platform_.messages.warning(text);
        answer = links_.answerLeftWork(mainFile, damaged);
    } else {
        answer = platform_.messages.show(damaged ? MsgKind::Warning : MsgKind::Confirmation, text,
                                         damaged ? Buttons::YesNo : Buttons::YesNoCancel);
    }
    // Damaged tables: only Yes opens the stored state. Otherwise Yes recovers, No opens the stored
    // state, and any other answer cancels.
    if (damaged) return answer == Answer::Yes ? Choice::OpenStored : Choice::Cancel;
    if (answer == Answer::Yes) return Choice::Recover;
    if (answer == Answer::No) return Choice::OpenStored;
    return Choice::Cancel;
}

} // namespace kw::store
