#pragma once

#include <functional>
#include <string>

namespace kw::platform {
class MessageBox;
}

namespace kw::util {

class ErrorContext;

// The error-number box: what the operator sees when a guarded operation fails unexpectedly.

// The text of the box for an error number.
std::string errorNumberMessage(int number);

// When an error number is set, shows the box with it (error, OK); then resets the number to 0.
void showErrorNumberBox(platform::MessageBox& messages, ErrorContext& errors);

// Runs a guarded operation. An exception ending it is caught: the error-number box is shown when a
// number is set, and the result is false. True when the operation ran to its end.
bool runGuarded(ErrorContext& errors, platform::MessageBox& messages, const std::function<void()>& operation);

} // namespace kw::util
