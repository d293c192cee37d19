// The binder finds widgets by the names of their controls and keeps both in step.

#include "ui/PageBinder.h"
#include "page/Button.h"
#include "page/CheckBox.h"
#include "page/ComboBox.h"
#include "page/Edit.h"
#include "page/Label.h"
#include "page/ListBox.h"
#include "page/Page.h"
#include "page/RadioGroup.h"
#include "page/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

using namespace kw;

namespace {

// A page with one control of each common kind, like a real page of the entry window.
struct TSheetDemo : page::Page {
    // The string given to each control is the object name the binder looks for in the view.
    page::Edit EdKlNr{"EdKlNr"};
    page::Edit EdKlName{"EdKlName"};
    page::CheckBox ChBWeWf1{"ChBWeWf1"};
    page::ComboBox ComboKlasse{"ComboKlasse"};
    page::ListBox LBoxWf{"LBoxWf"};
    page::SpinEdit SpinEdWeStreich{"SpinEdWeStreich"};
    page::RadioGroup RGrpSystem{"RGrpSystem"};
    page::Label LblInfo{"LblInfo"};
    page::Button BtnStart{"BtnStart"};
    // Raised by the handlers below, so tests can count which events reached the model.
    int changes = 0, exits = 0, clicks = 0;

    TSheetDemo() : Page("TSheetDemo") {
        // Registers each control with the page. Each one needs a widget of the same name and a
        // fitting type in the view, or building the binder throws.
        for (page::Control* c :
             std::initializer_list<page::Control*>{&EdKlNr, &EdKlName, &ChBWeWf1, &ComboKlasse, &LBoxWf,
                                                   &SpinEdWeStreich, &RGrpSystem, &LblInfo, &BtnStart})
            add(*c);
        EdKlNr.OnChange = [this] { ++changes; };
        EdKlNr.OnExit = [this] { ++exits; };
        BtnStart.OnClick = [this] { ++clicks; };
    }
};

// Creates the widget as a child of parent, names it and appends it to the parent's layout. The
// parent must already have a layout.
template <class W> W* named(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(name);
    parent->layout()->addWidget(w);
    return w;
}

// The view: every widget carries the name of its control.
struct DemoView : QWidget {
    DemoView() {
        setObjectName("TSheetDemo");
        // The layout is made before any named() call, because named() adds to it.
        new QVBoxLayout(this);
        named<QLineEdit>(this, "EdKlNr");
        named<QLineEdit>(this, "EdKlName");
        // The binder copies this designed caption into the model, as the first test checks.
        named<QCheckBox>(this, "ChBWeWf1")->setText("Wettfahrt 1");
        named<QComboBox>(this, "ComboKlasse");
        named<QListWidget>(this, "LBoxWf");
        named<QSpinBox>(this, "SpinEdWeStreich");
        // The group box starts without radio buttons; after setItems the test finds one button per
        // item inside it.
        named<QGroupBox>(this, "RGrpSystem");
        named<QLabel>(this, "LblInfo");
        named<QPushButton>(this, "BtnStart")->setText("Start");
    }
};

} // namespace

class PageBinderTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheWidgetByTheControlName() {
        TSheetDemo model;
        DemoView view;
        ui::PageBinder binder(&view, model);
        // widgetFor returns the very QLineEdit the view holds.
        QCOMPARE(binder.widgetFor("EdKlNr"), view.findChild<QLineEdit*>("EdKlNr"));
        QCOMPARE(model.ChBWeWf1.caption(), std::string("Wettfahrt 1")); // the designed caption
    }

    void modelChangesReachTheWidgets() {
        TSheetDemo model;
        DemoView view;
        ui::PageBinder binder(&view, model);
        auto* edit = view.findChild<QLineEdit*>("EdKlNr");
        // Sets every kind of control from the model; the checks below read each result back from
        // the widgets.
        model.EdKlNr.setText("12");
        model.EdKlName.setEnabled(false);
        model.ChBWeWf1.setChecked(true);
        model.ComboKlasse.setItems({"Opti A", "Opti B"});
        model.ComboKlasse.setItemIndex(1);
        model.LBoxWf.setItems({"1", "2", "3"});
        model.LBoxWf.setItemIndex(2);
        model.SpinEdWeStreich.setRange(0, 5);
        model.SpinEdWeStreich.setValue(2);
        model.RGrpSystem.setItems({"Low-Point", "Bonus-Point"});
        model.RGrpSystem.setItemIndex(1);
        model.LblInfo.setCaption("3 Boote");
        model.BtnStart.setVisible(false);

        QCOMPARE(edit->text(), QString("12"));
        QVERIFY(!view.findChild<QLineEdit*>("EdKlName")->isEnabled());
        QVERIFY(view.findChild<QCheckBox*>("ChBWeWf1")->isChecked());
        QCOMPARE(view.findChild<QComboBox*>("ComboKlasse")->currentText(), QString("Opti B"));
        QCOMPARE(view.findChild<QListWidget*>("LBoxWf")->currentRow(), 2);
        QCOMPARE(view.findChild<QSpinBox*>("SpinEdWeStreich")->value(), 2);
        const auto radios = view.findChild<QGroupBox*>("RGrpSystem")->findChildren<QRadioButton*>();
        QCOMPARE(radios.size(), 2);
        QCOMPARE(radios[1]->text(), QString("Bonus-Point"));
        QVERIFY(radios[1]->isChecked());
        QCOMPARE(view.findChild<QLabel*>("LblInfo")->text(), QString("3 Boote"));
        QVERIFY(view.findChild<QPushButton*>("BtnStart")->isHidden());
        // Text set by the model neither raises OnChange nor marks the control as modified.
        QCOMPARE(model.changes, 0); // what the model sets is no edit of the operator
        QVERIFY(!model.EdKlNr.modified());
    }

    void widgetEditsReachTheModel() {
        TSheetDemo model;
        DemoView view;
        ui::PageBinder binder(&view, model);
        // The view is shown so that key and mouse events reach real, visible widgets.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* edit = view.findChild<QLineEdit*>("EdKlNr");
        edit->setFocus();
        // One typed character sets the model text, marks it modified and raises OnChange once.
        QTest::keyClicks(edit, "7");
        QCOMPARE(model.EdKlNr.text(), std::string("7"));
        QVERIFY(model.EdKlNr.modified());
        QCOMPARE(model.changes, 1);

        auto* box = view.findChild<QCheckBox*>("ChBWeWf1");
        // The click goes to x 6 at half height, near the left edge, rather than to the widget's
        // centre.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QVERIFY(model.ChBWeWf1.checked());
        QTest::mouseClick(view.findChild<QPushButton*>("BtnStart"), Qt::LeftButton);
        QCOMPARE(model.clicks, 1);
        // A value set on the widget by code also reaches the model.
        view.findChild<QSpinBox*>("SpinEdWeStreich")->setValue(4);
        QCOMPARE(model.SpinEdWeStreich.value(), 4);
        // Items are given after binding; the radios made from them are clickable, and the first
        // one sets index 0.
        model.RGrpSystem.setItems({"Low-Point", "Bonus-Point"});
        view.findChild<QGroupBox*>("RGrpSystem")->findChildren<QRadioButton*>()[0]->click();
        QCOMPARE(model.RGrpSystem.itemIndex(), 0);
    }

    void focusFollowsTheModelAndLeavingAFieldFiresItsExit() {
        TSheetDemo model;
        DemoView view;
        ui::PageBinder binder(&view, model);
        view.show();
        view.activateWindow();
        // Focus moves only in an active window, so the test waits for activation.
        QVERIFY(QTest::qWaitForWindowActive(&view));
        model.EdKlNr.setFocus();
        // Focus changes arrive as events, so the check polls until they are handled.
        QTRY_VERIFY(view.findChild<QLineEdit*>("EdKlNr")->hasFocus());
        QVERIFY(model.EdKlNr.focused());
        model.EdKlName.setFocus();
        QTRY_VERIFY(view.findChild<QLineEdit*>("EdKlName")->hasFocus());
        // Moving to EdKlName leaves EdKlNr and raises its OnExit once.
        QCOMPARE(model.exits, 1);
        QCOMPARE(model.focusedControl(), &model.EdKlName);
    }

    void refusingAnEditPutsTheModelTextBack() {
        TSheetDemo model;
        // Refuses an "x" by clearing the model text from inside the change handler.
        model.EdKlNr.OnChange = [&] {
            if (model.EdKlNr.text() == "x") model.EdKlNr.setText("");
        };
        DemoView view;
        ui::PageBinder binder(&view, model);
        auto* edit = view.findChild<QLineEdit*>("EdKlNr");
        QTest::keyClicks(edit, "x");
        // The cleared model text is written back into the widget, so the refused character
        // disappears.
        QCOMPARE(edit->text(), QString(""));
    }

    void missingOrUnfittingWidgetIsReported() {
        TSheetDemo model;
        DemoView view;
        // With LblInfo gone, the LblInfo control has no widget.
        delete view.findChild<QLabel*>("LblInfo");
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ui::PageBinder(&view, model));
        DemoView wrong;
        // The real edit is renamed so that only a QLabel carries the name EdKlNr, a type that does
        // not fit an Edit.
        wrong.findChild<QLineEdit*>("EdKlNr")->setObjectName("x");
        named<QLabel>(&wrong, "EdKlNr");
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ui::PageBinder(&wrong, model));
    }

    void binderGoneLeavesModelAndWidgetsAlone() {
        TSheetDemo model;
        DemoView view;
        { ui::PageBinder binder(&view, model); }
        model.EdKlNr.setText("5");
        QTest::keyClicks(view.findChild<QLineEdit*>("EdKlNr"), "9");
        // After that, neither side follows the other: the model keeps "5" and the widget keeps the
        // typed "9".
        QCOMPARE(model.EdKlNr.text(), std::string("5"));
        QCOMPARE(view.findChild<QLineEdit*>("EdKlNr")->text(), QString("9"));
    }
};

// Creates the application object and runs each private slot as a test.
QTEST_MAIN(PageBinderTest)
#include "PageBinderTest.moc"
