#pragma once

namespace kw::platform {
class ConsoleMessageBox;
}

namespace kw::cli {

// The answers of the command line to the questions of the operations its verbs drive, given in one
// place so that every verb answers alike: a question is answered with the button that lets the
// operation go on. The message box answers most questions so by itself (Yes, else OK); the
// questions listed here are those whose Yes would stop the operation, or whose wording needs its
// answer named.
void answerAsTheCommandLine(platform::ConsoleMessageBox& messages);

} // namespace kw::cli
