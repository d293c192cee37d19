#include "cli/ScriptedAnswers.h"

#include "lists/ListProducer.h"
#include "platform/ConsolePlatform.h"
#include "scoring/RunChecks.h"

namespace kw::cli {

void answerAsTheCommandLine(platform::ConsoleMessageBox& messages) {
    // "Die Auswertung abbrechen?" (discards as many as the races or more): the run goes on.
    messages.answerQuestion(scoring::RunChecks::kDiscardsQuestion, platform::Answer::No);
    // A list layout too small for the races scored still prints.
    messages.answerQuestion(lists::ListProducer::kCapacityQuestion, platform::Answer::Yes);
}

} // namespace kw::cli
