// The settings harness of the Qt-based targets, made once per fuzzing process together with
// the offscreen QApplication it needs.
#pragma once

#include <QApplication>
#include <QByteArray>

#include "tests/fuzz/settings_harness.h"

namespace life::fuzz {

inline SettingsHarness& ProcessHarness() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    static SettingsHarness harness;
    return harness;
}

}  // namespace life::fuzz
