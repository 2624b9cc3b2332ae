// What a user does to the toolkit's controls, through their widgets: a click on a check box or
// radio button (by the keyboard, so the spot of the click cannot miss the button), a pick in a
// combo box, and how a button shows its tick.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include "toolkit/controls.h"

// Space pressed and released on the button: Qt's click, with its clicked signal.
inline void userClick(QWidget& button) {
    QTest::keyClick(&button, Qt::Key_Space);
}

inline bool shownChecked(QWidget& button) {
    return qobject_cast<QAbstractButton*>(&button)->isChecked();
}

inline QComboBox& comboOf(const toolkit::Control& control) {
    return *qobject_cast<QComboBox*>(&control.widget());
}

// The user picks the entry at index: Qt makes it current and reports the pick.
inline void userPick(const toolkit::Control& control, int index) {
    QComboBox& combo = comboOf(control);
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}
