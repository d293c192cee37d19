/*
 * A Step saves the current error number and sets its own. It restores the old number unless it is
 * unwinding from an exception.
 */
#include "util/ErrorContext.h"

namespace kw::util {

ErrorContext::Step::Step(ErrorContext& context, int number)
    : context_(context), previous_(context.current()), exceptionsAtStart_(std::uncaught_exceptions()) {
    context_.set(number);
}

ErrorContext::Step::~Step() {
    if (std::uncaught_exceptions() == exceptionsAtStart_) context_.set(previous_);
}

} // namespace kw::util
