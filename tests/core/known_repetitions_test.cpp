// A run that cycles answers its repetitions from its own steps (core/known_repetitions.h); the
// answers must be exactly those of a full search, also where something breaks the run's chain
// of steps in the middle of a cycle.
#include "core/known_repetitions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/rules.h"
#include "core/run_control.h"
#include "core/shared_settings.h"
#include "core/snapshot.h"

using namespace life;

namespace {

constexpr int kLimit = 800;
// The tick before which the case does what it does; the soup cycles from generation 280 on.
constexpr int kIntervention = 500;

struct CyclingRun {
    WorldGrid world;
    RunControl control{world};
    SharedSettings settings;

    CyclingRun() {
        settings.rule = defaultRule();
        settings.Automatisch = true;
        settings.MaxGeneration = kLimit;
        // A 40 x 40 soup that settles into a cycle of small period, with nothing flying off.
        std::mt19937 random(13);
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y)
                world.at(180 + x, 180 + y) = random() % 5 < 2 ? kAlive : kDead;
        control.StartClick(settings);
    }
    void Tick() { control.LifeBewegungTimer(settings); }
};

// For every entry the first earlier one holding the same field, or -1, found by looking at all.
std::vector<int> firstRepetitions(const History& history, int entries) {
    std::map<std::vector<uint32_t>, int> firstWith;
    std::vector<int> first;
    for (int g = 0; g < entries; ++g) {
        const PackedWorld field = history.snapshot(g);
        const std::vector<uint32_t> words(field.words.begin(), field.words.end());
        const auto [at, added] = firstWith.emplace(words, g);
        first.push_back(added ? -1 : at->second);
    }
    return first;
}

void expectRepetitionsOfAFullSearch(const CyclingRun& run) {
    const int entries = run.control.Generation() + 1;
    ASSERT_EQ(entries, kLimit + 1);
    const std::vector<int> first = firstRepetitions(run.control.history(), entries);
    int repeatedBefore = 0;  // before the intervention: it falls into a cycle
    for (int g = 1; g < kLimit; ++g) {
        const std::string text = run.control.history().statusText(g);
        const std::string named =
            "-ten Generation ozzilierend mit der " + std::to_string(first[g]) + "-ten Generation! ";
        if (first[g] >= 0) {
            repeatedBefore += g < kIntervention;
            EXPECT_NE(text.find(named), std::string::npos) << "entry " << g << ": " << text;
        } else {
            EXPECT_EQ(text.find("ozzilierend"), std::string::npos) << "entry " << g << ": " << text;
        }
    }
    EXPECT_GT(repeatedBefore, 100) << "the soup no longer cycles before the intervention";
}

struct Intervention {
    const char* name;
    std::function<void(CyclingRun&)> act;
};

// Another blinker, far from the soup: the cycle goes on, but with other fields.
void addBlinker(WorldGrid& world) {
    for (int x = 20; x < 23; ++x) world.at(x, 20) = kAlive;
}

TEST(KnownRepetitions, ACyclingRunFindsWhatAFullSearchFinds) {
    const Intervention cases[] = {
        {"nothing", [](CyclingRun&) {}},
        {"an edit the run is told of",
         [](CyclingRun& run) {
             addBlinker(run.world);
             run.control.FieldChangedOutside();
         }},
        // The content keys of the changed fields still tell them apart.
        {"an edit the run is not told of", [](CyclingRun& run) { addBlinker(run.world); }},
        {"the parallel world switched on, a different step for the right part",
         [](CyclingRun& run) {
             run.settings.PW = true;
             run.settings.Regelart = 1;
         }},
        {"paused, an entry back, and on from there",
         [](CyclingRun& run) {
             run.control.PauseClick();
             run.control.BackClick();
             run.control.ResumeClick();
         }},
    };
    for (const Intervention& c : cases) {
        SCOPED_TRACE(c.name);
        CyclingRun run;
        while (run.control.Running()) {
            if (run.control.Generation() + 1 == kIntervention) c.act(run);
            run.Tick();
        }
        expectRepetitionsOfAFullSearch(run);
    }
}

// An entry whose field first appeared with another field before it: the run knows the entry
// repeats one of its stretch, and takes the first entry equal to that one, not that one itself.
TEST(KnownRepetitions, TakesTheFirstEntryOfTheRepeatedOne) {
    KnownRepetitions known;
    known.reserve(8);
    // Entry 0 begins the stretch; entries 3 and 4 hold the fields of 1 and 2, and entry 2 holds
    // the field of entry 0 (reached from another field than entry 0 was).
    const int first[] = {-1, -1, 0, 1, 2};
    for (int g = 0; g < 5; ++g) {
        known.EntryStored(g, g > 0);
        if (g == 4) {
            const auto repetition = known.Known(4);
            ASSERT_TRUE(repetition.has_value());
            EXPECT_EQ(repetition->equal, 2);
            EXPECT_EQ(repetition->first, 0);
        }
        known.Record(g, first[g]);
    }
    // A new stretch knows nothing of the entries before it.
    known.EntryStored(5, false);
    known.Record(5, 3);
    known.EntryStored(6, true);
    const auto afterBreak = known.Known(6);
    EXPECT_FALSE(afterBreak.has_value());
}

}  // namespace
