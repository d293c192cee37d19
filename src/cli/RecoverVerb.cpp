#include "cli/RecoverVerb.h"

#include "cli/CliSession.h"
#include "cli/VerbArguments.h"
#include "util/FilePaths.h"

#include <filesystem>

namespace kw::cli {

namespace {

constexpr std::string_view kVerb = "recover";

// Opens the group with the left working tables (or, with discard, the stored state, the tables kept
// aside) and reports what happened; the recovered state is saved into the group.
int recoverInto(CliSession& session, const std::string& group, bool discard, Streams& streams) {
    bool damaged = false, asked = false;
    session.files.links().answerLeftWork = [&](const std::string&, bool isDamaged) {
        asked = true;
        damaged = isDamaged;
        return isDamaged || !discard ? platform::Answer::Yes : platform::Answer::No;
    };
    if (!session.openGroup(group)) return kExitFailed;
    const std::string prefix = "kielwasser-cli " + std::string(kVerb) + ": " + group;
    // An operation the program left unfinished has been undone in the working tables by now.
    if (!session.files.droppedOperation().empty())
        streams.out << group << ": the unfinished operation \"" << session.files.droppedOperation()
                    << "\" was dropped\n";
    if (!asked) {
        session.discardRegatta();
        if (!session.files.keptAsideFolder().empty())
            streams.out << group << ": incomplete working tables kept aside in "
                        << session.files.keptAsideFolder() << "; the group is as last saved\n";
        else
            streams.out << group << ": the working tables left there held nothing unsaved; removed\n";
        return kExitDone;
    }
    if (damaged || discard) {
        session.discardRegatta();
        if (damaged) {
            streams.err << prefix << ": the unsaved work is damaged; kept aside in "
                        << session.files.keptAsideFolder() << ", the group is as last saved\n";
            return discard ? kExitDone : kExitFailed;
        }
        streams.out << group << ": unsaved work kept aside in " << session.files.keptAsideFolder()
                    << "; the group is as last saved\n";
        return kExitDone;
    }
    if (!session.files.save() || !session.files.closeRegatta()) {
        streams.err << prefix << ": the recovered work could not be saved; it stays beside the group\n";
        return kExitFailed;
    }
    streams.out << group << ": unsaved work recovered and saved\n";
    return kExitDone;
}

} // namespace

int runRecover(const std::vector<std::string>& args, Streams& streams) {
    VerbArguments parsed = VerbArguments::parse(args, {"--discard"});
    if (!parsed.unknownOption.empty())
        return usageError(streams, kVerb, "unknown option " + parsed.unknownOption);
    if (parsed.positional.size() != 1) return usageError(streams, kVerb, "expects one GROUP.r47");
    std::string group = util::textOf(std::filesystem::absolute(util::pathOf(parsed.positional[0])));
    // The left working tables are the only copy of the work they hold: every commit is synced.
    CliSession session(streams.err, store::WriteSafety::Durable);
    auto other = session.files.lockedElsewhere(group);
    if (other && !(CliSession::TakeOver::wanted() && session.files.isOtherComputer(*other))) {
        session.messages.warning(store::RegattaFileGroup::lockedText(group, *other));
        return kExitFailed;
    }
    if (!session.files.hasLeftWork(group)) {
        streams.out << group << ": no unsaved work left\n";
        return kExitDone;
    }
    return recoverInto(session, group, parsed.has("--discard"), streams);
}

} // namespace kw::cli
