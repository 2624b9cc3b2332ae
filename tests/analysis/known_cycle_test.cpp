// Where the run tells that its entries follow each other by its steps, the analysis takes the
// records of a known cycle from the entries before; they must be the records it would have made
// by looking at every entry.
#include <gtest/gtest.h>

#include <random>

#include "analysis/field_analysis.h"
#include "core/run_control.h"
#include "core/shared_settings.h"

using namespace life;
using namespace life::analysis;

namespace {

TEST(KnownCycle, RecordsAreThoseOfEveryEntryLookedAt) {
    WorldGrid world;
    RunControl control{world};
    SharedSettings settings;
    FieldAnalysis told;
    settings.rule = defaultRule();
    settings.Automatisch = true;
    settings.MaxGeneration = 800;
    control.SetWatcher(&told);
    // A 40 x 40 soup that settles into a cycle of small period from generation 280 on.
    std::mt19937 random(13);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) world.at(180 + x, 180 + y) = random() % 5 < 2 ? kAlive : kDead;
    control.StartClick(settings);
    while (control.Running()) {
        // A blinker added in the middle of the cycle: the cycle goes on with other fields.
        if (control.Generation() == 500) {
            for (int x = 20; x < 23; ++x) world.at(x, 20) = kAlive;
            control.FieldChangedOutside();
        }
        control.LifeBewegungTimer(settings);
    }

    const History& history = control.history();
    FieldAnalysis lookedAt;
    for (int g = 0; g <= control.Generation(); ++g)
        lookedAt.EntryStored(g, history.snapshot(g), history, g);
    ASSERT_EQ(told.size(), lookedAt.size());
    int periodic = 0;
    for (int g = 0; g < told.size(); ++g) {
        const FieldAnalysis::Record& a = told.record(g);
        const FieldAnalysis::Record& b = lookedAt.record(g);
        EXPECT_EQ(a.identification, b.identification) << "entry " << g;
        EXPECT_EQ(a.stretch, b.stretch) << "entry " << g;
        EXPECT_EQ(a.shapeKey, b.shapeKey) << "entry " << g;
        EXPECT_EQ(a.sameKeyBefore, b.sameKeyBefore) << "entry " << g;
        EXPECT_EQ(told.counts()[g].population, lookedAt.counts()[g].population) << "entry " << g;
        EXPECT_EQ(told.counts()[g].births, lookedAt.counts()[g].births) << "entry " << g;
        EXPECT_EQ(told.counts()[g].deaths, lookedAt.counts()[g].deaths) << "entry " << g;
        periodic += a.identification.period > 0;
    }
    EXPECT_GT(periodic, 400) << "the soup no longer cycles";
}

}  // namespace
