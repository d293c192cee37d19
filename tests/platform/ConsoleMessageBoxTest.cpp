/*
 * Tests the console message box, which writes each message to a stream as "Kind: text". A carriage
 * return in the text becomes a line break. A question gets the button that goes on, Yes or OK, and
 * its answer is printed, unless answerQuestion has set another answer for that exact text.
 */
#include "platform/ConsolePlatform.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kw::platform;

TEST(ConsoleMessageBox, WritesKindAndTextWithLineBreaks) {
    std::ostringstream out;
    ConsoleMessageBox box(out);
    EXPECT_EQ(box.show(MsgKind::Error, "Erste Zeile\rZweite Zeile", Buttons::Ok), Answer::Ok);
    // A message with only an OK button prints no answer line.
    EXPECT_EQ(out.str(), "Error: Erste Zeile\nZweite Zeile\n");
}

TEST(ConsoleMessageBox, AnswersQuestionsWithTheButtonThatGoesOn) {
    struct Case {
        Buttons buttons;
        Answer answer;
        const char* printed;
    };
    const Case cases[] = {
        {Buttons::YesNo, Answer::Yes, "Confirmation: Weiter?\nAnswer: Yes\n"},
        {Buttons::YesNoCancel, Answer::Yes, "Confirmation: Weiter?\nAnswer: Yes\n"},
        {Buttons::OkCancel, Answer::Ok, "Confirmation: Weiter?\nAnswer: OK\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        ConsoleMessageBox box(out);
        EXPECT_EQ(box.show(MsgKind::Confirmation, "Weiter?", c.buttons), c.answer);
        EXPECT_EQ(out.str(), c.printed);
        EXPECT_EQ(box.count(), 1);
    }
}

TEST(ConsoleMessageBox, QuestionWhoseYesStopsIsAnsweredAsTold) {
    std::ostringstream out;
    ConsoleMessageBox box(out);
    // The preset answer applies only to the text "Abbrechen?". The next question still gets Yes.
    box.answerQuestion("Abbrechen?", Answer::No);
    EXPECT_EQ(box.show(MsgKind::Warning, "Abbrechen?", Buttons::YesNo), Answer::No);
    EXPECT_EQ(box.show(MsgKind::Warning, "Weiter?", Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(out.str(), "Warning: Abbrechen?\nAnswer: No\nWarning: Weiter?\nAnswer: Yes\n");
}
