/*
 * Runs operations under a guard that shows the German error-number message of the failing step.
 */
#include "util/ErrorNumberBox.h"

#include "platform/MessageBox.h"
#include "util/ErrorContext.h"

namespace kw::util {

std::string errorNumberMessage(int number) {
    return "Fehler-Nr.:  " + std::to_string(number) + "\r" +
           "In der Kielwasser-Anwendung ist ein Fehler aufgetreten!" + "\r" +
           "Bitte notieren Sie die Fehler-Nr. und die Umstände unter denen der" + "\r" +
           "Fehler auftrat, bzw. unter denen sich der Fehler reproduzieren lässt.";
}

void showErrorNumberBox(platform::MessageBox& messages, ErrorContext& errors) {
    // The number is cleared even when no box is shown, so a later box never shows a stale step.
    if (errors.current() > 0) messages.error(errorNumberMessage(errors.current()));
    errors.reset();
}

bool runGuarded(ErrorContext& errors, platform::MessageBox& messages,
                const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (...) {
        showErrorNumberBox(messages, errors);
        return false;
    }
}

} // namespace kw::util
