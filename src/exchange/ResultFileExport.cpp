/*
 * Writes one file of the chosen list per selected class. run() filters the format and list kind;
 * for each class, writeClass prepares the choices and, for scored kinds, a scoring run in the
 * shared engine, then asks for the target path and writes the bytes that fileBytes builds.
 * fileBytes reads engine_.model(), so it relies on the run prepareClass has just made for the same
 * class. The public folder field carries the dialog's start folder from one class to the next.
 */
#include "exchange/ResultFileExport.h"

#include "exchange/CertificateFile.h"
#include "exchange/EntryListFile.h"
#include "exchange/ResultHtmlFile.h"
#include "exchange/ResultTextFile.h"
#include "exchange/WholeFileWriter.h"
#include "lists/ListKinds.h"
#include "lists/ListProducer.h"
#include "lists/RecordText.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "scoring/ScoringEngine.h"
#include "store/DataModule.h"
#include "util/FilePaths.h"

#include <filesystem>
#include <sstream>

namespace kw::exchange {

namespace {

bool needsRun(lists::ListKind kind) {
    // The kind's scored trait alone decides whether the engine has to run before the file is
    // built.
    return lists::traitsOf(kind).scored;
}

// The class's presets come first, and each option that is set overrides its part; an unset option
// keeps the class's value.
lists::ResultChoices choicesFor(const lists::ListOptions& options, store::DataModule& dm, int classNo) {
    lists::ResultChoices c;
    c.kind = options.kind;
    c.race = options.race;
    lists::ListProducer::presetFromClass(dm, classNo, c.status, c.windData, c.raceTimes, c.remark);
    if (options.resultStatus) c.status = *options.resultStatus;
    if (options.windData) c.windData = *options.windData;
    if (options.raceTimes) c.raceTimes = *options.raceTimes;
    if (options.remark) c.remark = *options.remark;
    return c;
}

HtmlChoices htmlChoices(const lists::ListOptions& o) {
    HtmlChoices h;
    h.printOf = PrintOf(o.printOf);
    h.boatSelection = o.boatSelection;
    h.firstBoats = o.firstBoats;
    h.withoutClubAndDsv = o.withoutClubAndDsv;
    h.helmsmanHomeTown = o.helmsmanHomeTown;
    return h;
}

} // namespace

bool ResultFileExport::writes(FileFormat format, lists::ListKind kind) {
    // Only the trait table decides; every format other than Text is treated as HTML.
    return lists::traitsOf(kind).writes(format == FileFormat::Text ? lists::ListFile::Text
                                                                   : lists::ListFile::Html);
}

std::string ResultFileExport::proposedName(FileFormat format, lists::ListKind kind,
                                           const std::string& className) {
    // Example: Text format, a result kind and class "J/70" give "Erg_J 70.txt".
    const char* prefix = kind == lists::ListKind::EntryList         ? "Mel_"
                         : kind == lists::ListKind::CertificateFile ? "Urk_"
                                                                    : "Erg_";
    std::string name = prefix + className + (format == FileFormat::Text ? ".txt" : ".htm");
    for (char& ch : name)
        if (std::string_view("\"*/:<>?\\|").find(ch) != std::string_view::npos) ch = ' ';
    return name;
}

bool ResultFileExport::prepareClass(const lists::ListOptions& options, int classNo,
                                    lists::ResultChoices& choices) {
    choices = choicesFor(options, dm_, classNo);
    // Unscored kinds need no run and are always ready.
    if (!needsRun(options.kind)) return true;
    const scoring::RunOutcome outcome = options.kind == lists::ListKind::SingleRace
                                            ? engine_.singleRaceRun(classNo, options.race)
                                            : engine_.printModeRun(classNo);
    // Only a Written or Computed run counts, and a class whose model holds no entries is skipped
    // as well.
    if (outcome != scoring::RunOutcome::Written && outcome != scoring::RunOutcome::Computed) return false;
    return engine_.model().entryCount() > 0;
}

std::string ResultFileExport::fileBytes(FileFormat format, const lists::ListOptions& options,
                                        const lists::FrameData& frame, int classNo) {
    lists::ResultChoices choices;
    // The choices are built again here rather than taken from prepareClass, so fileBytes can be
    // called on its own after a run.
    choices = choicesFor(options, dm_, classNo);
    // Unscored kinds get this empty model, so no boats from an earlier engine run reach the file.
    static const scoring::WorkingModel kNoBoats;
    const scoring::WorkingModel& model = needsRun(options.kind) ? engine_.model() : kNoBoats;
    ResultFileInput input = collectResultFile(dm_, model, frame, classNo, choices);
    input.clubName = clubName_;
    std::ostringstream out;
    if (options.kind == lists::ListKind::EntryList) {
        const std::vector<EntryRow> rows = classEntries(dm_, frame, classNo);
        if (format == FileFormat::Text)
            writeEntryListFile(input, rows, PrintOf(options.printOf), out);
        else
            writeEntryListHtmlFile(input, rows, htmlChoices(options), out);
    } else if (options.kind == lists::ListKind::CertificateFile) {
        writeCertificateFile(input, out);
    } else if (format == FileFormat::Text) {
        writeResultTextFile(input, out);
    } else {
        writeResultHtmlFile(input, htmlChoices(options), out);
    }
    return out.str();
}

bool ResultFileExport::writeClass(FileFormat format, const lists::ListOptions& options,
                                  const lists::FrameData& frame, int classNo, std::string& written) {
    lists::ResultChoices choices;
    // A false result means the class is skipped: no usable run, a cancelled dialog, a declined
    // overwrite or a failed write; run() goes on with the next class.
    if (!prepareClass(options, classNo, choices)) return false;
    const lists::RecordText k =
        lists::RecordText::byKey(dm_.table(store::TableId::Klassen), {store::Value(classNo)});
    const bool text = format == FileFormat::Text;
    platform::FileDialogRequest request;
    request.title = text ? "Text-Datei Speichern unter..." : "HTML-Datei Speichern unter...";
    request.filter = text ? "Text-Datei (*.txt)|*.txt" : "HTML-Datei (*.htm)|*.htm";
    request.defaultExtension = text ? "txt" : "htm";
    request.startFolder = folder;
    request.fileName = proposedName(format, options.kind, k.text("KlName"));
    request.confirmOverwrite = false; // the question below is the program's own
    const std::optional<std::string> chosen = platform_.files.saveFile(request);
    if (!chosen) return false;
    std::error_code ec;
    // An error while checking counts as no existing file, and no question is asked.
    if (std::filesystem::exists(util::pathOf(*chosen), ec) &&
        platform_.messages.show(platform::MsgKind::Warning, kExists, platform::Buttons::YesNo) !=
            platform::Answer::Yes)
        return false;
    // Updated before writing, so a failed write still moves the start folder for the next class.
    folder = util::folderOf(*chosen);
    const std::string bytes = fileBytes(format, options, frame, classNo);
    std::string reason;
    // The error message carries writeWholeFile's reason after the path.
    if (!writeWholeFile(*chosen, bytes, reason)) {
        platform_.messages.error(std::string(text ? kTextOpenError : kHtmlOpenError) + "\r" + *chosen + "\r" +
                                 reason);
        return false;
    }
    written = *chosen;
    return true;
}

std::vector<std::string> ResultFileExport::run(FileFormat format, const lists::ListOptions& options,
                                               const lists::FrameData& frame) {
    std::vector<std::string> written;
    if (!writes(format, options.kind)) return written;
    // A single-race list without a race number gives one error and no files at all.
    if (options.kind == lists::ListKind::SingleRace && options.race == 0) {
        platform_.messages.error(kNoRace);
        return written;
    }
    // Classes are written in the order options.classes gives them, and only successful paths are
    // returned.
    for (int classNo : options.classes) {
        std::string path;
        if (writeClass(format, options, frame, classNo, path)) written.push_back(path);
    }
    return written;
}

} // namespace kw::exchange
