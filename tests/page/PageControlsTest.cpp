/*
 * Tests the page controls on their own, without a real window. A model-side change calls the
 * view-update callback only when the state really changes. An operator action that arrives through
 * a view* call fires OnChange and OnExit but sends no update back to the view. The tests also
 * cover clamping and index checks for list and spin controls, and how a Page finds its controls
 * and the focused one.
 */
#include "page/Button.h"
#include "page/Edit.h"
#include "page/ListBox.h"
#include "page/Page.h"
#include "page/SpinEdit.h"

#include <gtest/gtest.h>

using namespace kw::page;

TEST(PageControls, ModelChangesReachTheViewOnlyWhenTheStateChanges) {
    Edit edit("EdKlNr");
    int updates = 0;
    edit.setViewUpdate([&] { ++updates; });
    edit.setText("3");
    edit.setText("3");
    edit.setEnabled(false);
    edit.setFocus();
    // Three updates: one from the first setText, none from the repeated "3", one from setEnabled
    // and one from setFocus.
    EXPECT_EQ(updates, 3);
    // A focus request is handed out once and then cleared.
    EXPECT_TRUE(edit.takeFocusRequest());
    EXPECT_FALSE(edit.takeFocusRequest());
}

TEST(PageControls, OperatorEditsMarkTheControlAndFireItsEventsWithoutEcho) {
    Edit edit("EdKlNr");
    int updates = 0, changes = 0, exits = 0;
    edit.setViewUpdate([&] { ++updates; });
    edit.OnChange = [&] { ++changes; };
    edit.OnExit = [&] { ++exits; };
    edit.viewFocusChanged(true);
    edit.viewTextEdited("12");
    edit.viewFocusChanged(false);
    EXPECT_EQ(edit.text(), "12");
    EXPECT_TRUE(edit.modified());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(exits, 1);
    // The text came from the view, so no update is sent back to it.
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(edit.focused());
}

TEST(PageControls, DisabledButtonIgnoresClicks) {
    Button button("BtnStart");
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    button.click();
    button.setEnabled(false);
    button.click();
    EXPECT_EQ(clicks, 1);
}

TEST(PageControls, ChoiceStaysInsideTheLinesAndValuesInsideTheirRange) {
    ListBox list("LBoxKlassen");
    list.setItems({"Opti", "Laser", "420er"});
    list.setItemIndex(2);
    EXPECT_EQ(list.selectedItem(), "420er");
    list.setItems({"Opti"});
    // Replacing the items with a shorter list drops a selection that no longer exists. Setting an
    // index past the end leaves the list with no selection, -1.
    EXPECT_EQ(list.itemIndex(), -1);
    list.setItemIndex(5);
    EXPECT_EQ(list.itemIndex(), -1);

    SpinEdit spin("SpinEdWeStreich");
    spin.setRange(0, 3);
    spin.setValue(7);
    // Values are clamped to the range whether they come from the model (7 becomes 3) or from the
    // view (-2 becomes 0).
    EXPECT_EQ(spin.value(), 3);
    spin.viewValueChanged(-2);
    EXPECT_EQ(spin.value(), 0);
}

TEST(PageControls, PageFindsItsControlsAndTheFocus) {
    struct TDemo : Page {
        Edit EdA{"EdA"};
        Edit EdB{"EdB"};
        TDemo() : Page("TDemo") {
            add(EdA);
            add(EdB);
        }
    } demo;
    EXPECT_EQ(demo.find("EdB"), &demo.EdB);
    EXPECT_EQ(demo.find("EdC"), nullptr);
    // A new page is not visible, and focus is reported by whichever control last got it from the
    // view.
    EXPECT_FALSE(demo.visible());
    demo.EdB.viewFocusChanged(true);
    EXPECT_EQ(demo.focusedControl(), &demo.EdB);
}
