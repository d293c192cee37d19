/*
 * Tests ErrorContext, which holds the number of the step now running, and the helpers that show
 * that number in an error box. Step is a scoped guard: it sets its number and restores the outer
 * one when it ends normally. When an exception ends it, the Step keeps its own number, so a catch
 * site still sees which step failed. runGuarded calls a function, shows the box for a kept number,
 * clears it, and returns false whenever the function throws, even a non-standard type such as an
 * int.
 */
#include "util/ErrorContext.h"
#include "platform/MessageBox.h"
#include "util/ErrorNumberBox.h"

#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <stdexcept>

using kw::platform::MsgKind;
using kw::test::ScriptedMessageBox;
using namespace kw::util;

namespace {
// The full box text expected for number 505, with lines separated by a bare \r.
const char* const kBox505 = "Fehler-Nr.:  505\rIn der Kielwasser-Anwendung ist ein Fehler aufgetreten!\r"
                            "Bitte notieren Sie die Fehler-Nr. und die Umstände unter denen der\r"
                            "Fehler auftrat, bzw. unter denen sich der Fehler reproduzieren lässt.";
}

TEST(ErrorContext, StepSetsTheNumberAndClearsItWhenItEndsNormally) {
    ErrorContext errors;
    EXPECT_EQ(errors.current(), 0);
    {
        ErrorContext::Step step(errors, 621);
        EXPECT_EQ(errors.current(), 621);
        {
            ErrorContext::Step inner(errors, 622);
            EXPECT_EQ(errors.current(), 622);
        }
        EXPECT_EQ(errors.current(), 621); // the outer step's number is current again
    }
    EXPECT_EQ(errors.current(), 0);
}

TEST(ErrorContext, StepKeepsTheNumberWhenAnExceptionEndsIt) {
    ErrorContext errors;
    try {
        ErrorContext::Step step(errors, 173);
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
        EXPECT_EQ(errors.current(), 173);
    }
}

TEST(ErrorNumberBox, ShowsTheNumberAndResetsIt) {
    ScriptedMessageBox box;
    ErrorContext errors;
    // set stores a number without a Step, so nothing clears it until showErrorNumberBox does.
    errors.set(505);
    box.expect(MsgKind::Error, kBox505);
    showErrorNumberBox(box, errors);
    EXPECT_EQ(errors.current(), 0);
    showErrorNumberBox(box, errors); // no number: nothing is shown
    EXPECT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(errorNumberMessage(505), kBox505);
}

TEST(ErrorNumberBox, RunGuardedShowsTheNumberOfTheFailedStep) {
    ScriptedMessageBox box;
    ErrorContext errors;
    EXPECT_TRUE(runGuarded(errors, box, [&] { ErrorContext::Step step(errors, 555); }));
    EXPECT_EQ(errors.current(), 0);

    box.expect(MsgKind::Error, kBox505);
    EXPECT_FALSE(runGuarded(errors, box, [&] {
        { ErrorContext::Step first(errors, 501); }
        ErrorContext::Step second(errors, 505);
        throw std::runtime_error("disk full");
    }));
    // The number is reset after the box is shown, so the next guarded run starts from 0.
    EXPECT_EQ(errors.current(), 0);

    // A failure outside any numbered step shows no box, but is still reported as a failure.
    EXPECT_FALSE(runGuarded(errors, box, [] { throw 42; }));
    EXPECT_EQ(box.shown().size(), 1u);
}
