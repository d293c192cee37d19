/*
 * Gives the English name of a message kind or of an answer. A value outside the listed enumerators
 * falls through the switch to "Message" or "?".
 */
#include "platform/MessageBox.h"

namespace kw::platform {

const char* kindName(MsgKind kind) {
    switch (kind) {
    case MsgKind::Warning: return "Warning";
    case MsgKind::Error: return "Error";
    case MsgKind::Information: return "Information";
    case MsgKind::Confirmation: return "Confirmation";
    }
    return "Message";
}

const char* answerName(Answer answer) {
    switch (answer) {
    case Answer::Ok: return "OK";
    case Answer::Cancel: return "Cancel";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    }
    return "?";
}

} // namespace kw::platform
