// Every input the fuzzers found against the loading of Life.ini and of the rule lists, run
// through the real parameter dialog with the same checks as in the fuzzers.
#include <gtest/gtest.h>

#include "tests/fuzz/fixture_files.h"
#include "tests/fuzz/settings_harness.h"

namespace life::fuzz {
namespace {

TEST(SettingsRegression, EveryFoundIniFileLoadsWithinTheFieldsRanges) {
    SettingsHarness harness;
    const auto files = FixtureFiles("settings");
    ASSERT_FALSE(files.empty());
    for (const FixtureFile& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_NO_THROW(harness.CheckIniBytes(file.bytes));
    }
}

TEST(SettingsRegression, EveryFoundRuleListLoadsAndEachEntryCanBePicked) {
    SettingsHarness harness;
    const auto files = FixtureFiles("rules");
    ASSERT_FALSE(files.empty());
    for (const FixtureFile& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_NO_THROW(harness.CheckRuleListBytes(file.bytes));
    }
}

}  // namespace
}  // namespace life::fuzz
