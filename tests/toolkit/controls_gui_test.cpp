#include <gtest/gtest.h>

#include <QColorDialog>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "tests/support/modal_answerer.h"
#include "tests/support/user_input.h"
#include "toolkit/controls.h"
#include "toolkit/errors.h"

using namespace toolkit;

namespace {

// Records the order of valueChanged ("value") and event ("event") calls.
struct Recorder {
    std::vector<std::string> calls;
    template <class Control>
    void watch(Control& control, Callback Control::*event) {
        control.valueChanged = [this] { calls.push_back("value"); };
        control.*event = [this] { calls.push_back("event"); };
    }
};

using Calls = std::vector<std::string>;
const Calls kChange{"value", "event"};

}  // namespace

TEST(Controls, SettingFromCodeRunsTheEventOnlyWhenTheValueChanges) {
    RadioGroup radio("Regelart", {"normal", "anti"});
    CheckBox check("Parallelwelt");
    SpinEdit spin(1, 1000, 20, 4);
    Edit edit;
    Recorder radioCalls, checkCalls, spinCalls, editCalls;
    radioCalls.watch(radio, &RadioGroup::onClick);
    checkCalls.watch(check, &CheckBox::onClick);
    spinCalls.watch(spin, &SpinEdit::onChange);
    editCalls.watch(edit, &Edit::onChange);

    radio.SetItemIndex(1);
    radio.SetItemIndex(1);
    check.SetChecked(true);
    check.SetChecked(true);
    spin.SetText("500");
    spin.SetValue(500);
    edit.SetText("x");
    edit.SetText("x");
    EXPECT_EQ(radioCalls.calls, kChange);
    EXPECT_EQ(checkCalls.calls, kChange);
    EXPECT_EQ(spinCalls.calls, kChange);
    EXPECT_EQ(editCalls.calls, kChange);
    EXPECT_TRUE(shownChecked(radio.button(1)) && !shownChecked(radio.button(0)));
    EXPECT_TRUE(shownChecked(check.widget()));
    EXPECT_THROW(radio.SetItemIndex(2), ListIndexError);
}

TEST(Controls, UserInputReachesTheSameEventAndAnErrorAbandonsIt) {
    RadioGroup radio("Regelart", {"normal", "anti"});
    radio.SetItemIndex(0);
    CheckBox check("Einzelschritt");
    int steps = 0;
    radio.onClick = [&] {
        ++steps;
        throw RangeError();
    };
    check.onClick = [&] { ++steps; };
    radio.widget().show();
    check.widget().show();

    ModalAnswerer answerer;
    answerer.answer("OK");
    userClick(radio.button(1));
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(radio.ItemIndex(), 1);  // what happened before the error stays
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, "Fehler bei Bereichsprüfung");

    userClick(radio.button(1));  // the checked item: nothing changes, nothing runs
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(shownChecked(radio.button(1)));
    userClick(check.widget());
    EXPECT_TRUE(check.Checked());
    EXPECT_EQ(steps, 2);
}

TEST(Controls, SpinEditReadsItsTextAndBringsValuesIntoRange) {
    SpinEdit spin(10, 99999, 20, 5);
    spin.SetText("-");
    EXPECT_EQ(spin.Value(), 10);  // not a number: the minimum
    spin.SetText("123456");
    EXPECT_EQ(spin.Text(), "12345");  // at most five characters
    spin.SetValue(0);
    EXPECT_EQ(spin.Text(), "10");
    spin.SetValue(99990);
    spin.stepBy(1);
    EXPECT_EQ(spin.Text(), "99999");
    spin.stepBy(-2);
    EXPECT_EQ(spin.Text(), "99959");

    spin.SetText("3");  // typed values stay as they are until the focus leaves
    EXPECT_EQ(spin.Value(), 3);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(&spin.widget(), &focusOut);
    EXPECT_EQ(spin.Text(), "10");
}

TEST(Controls, SortedComboBoxKeepsByteOrderAndItsSelection) {
    SortedComboBox box;
    Recorder calls;
    calls.watch(box, &SortedComboBox::onChange);
    box.SetItems({"36 / 23", "\xDC", "3 / 23", " / ", "3 / 23"});
    EXPECT_EQ(box.Items(),
              (std::vector<std::string>{" / ", "3 / 23", "3 / 23", "36 / 23", "\xDC"}));
    EXPECT_EQ(box.ItemText(4), "Ü");
    EXPECT_EQ(box.ItemIndex(), -1);
    box.SetItemIndex(3);
    box.Add("1 / 1");
    EXPECT_EQ(box.SelectedText(), "36 / 23");
    EXPECT_EQ(box.ItemIndex(), 4);
    box.SetItemIndex(99);
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.SelectedText(), "");
    EXPECT_EQ(std::count(calls.calls.begin(), calls.calls.end(), "event"), 0);

    userPick(box, 1);
    EXPECT_EQ(calls.calls.back(), "event");
}

TEST(Controls, ColorBoxSelectsByValueAndKeepsOddValuesInItsCustomEntry) {
    const std::vector<ColorEntry> entries{{0x000000, "Schwarz"}, {0xFF0000, "Blau"}};
    ColorBox standard(entries, false);
    ColorBox custom(entries, true);
    Recorder calls;
    calls.watch(custom, &ColorBox::onSelect);

    EXPECT_EQ(standard.Selected(), kNoColorSelected);
    standard.SetSelected(0xFF0000);
    standard.SetSelected(14);  // no entry: the box keeps what it shows
    EXPECT_EQ(standard.Selected(), 0xFF0000u);

    custom.SetSelected(14);
    EXPECT_EQ(custom.ItemIndex(), 0);
    EXPECT_EQ(custom.ItemText(0), "Individuell...");
    EXPECT_EQ(custom.Selected(), 14u);
    custom.SetSelected(0x000000);
    EXPECT_EQ(custom.ItemIndex(), 1);
    EXPECT_EQ(std::count(calls.calls.begin(), calls.calls.end(), "event"), 0);

    ModalAnswerer answerer;
    answerer.handle([](QWidget* modal) {
        auto* picker = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(picker, nullptr);
        picker->setCurrentColor(QColor(1, 2, 3));
        picker->accept();
    });
    userPick(custom, 0);
    EXPECT_EQ(custom.Selected(), 0x030201u);
    EXPECT_EQ(calls.calls.back(), "event");

    calls.calls.clear();
    custom.SetItemIndex(2);
    answerer.handle([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    userPick(custom, 0);  // cancelled: back to the entry before, nothing runs
    EXPECT_EQ(custom.ItemIndex(), 2);
    EXPECT_EQ(custom.ColorAt(0), 0x030201u);
    EXPECT_EQ(std::count(calls.calls.begin(), calls.calls.end(), "event"), 0);
}

TEST(Controls, ColourValuesShowTheirRedGreenAndBlue) {
    EXPECT_EQ(toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(toQColor(0xFF000005), QColor(255, 255, 255));  // the system's window colour
    EXPECT_EQ(toQColor(0x1FFFFFFF), QColor(255, 255, 255));
    EXPECT_EQ(fromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
}
