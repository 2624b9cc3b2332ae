// Schnelllauf: a timed run without waiting for the timer, stopping as a timed run stops, with
// the same history and status texts, while the window goes on answering.
#include <QAction>
#include <QLabel>
#include <QTimer>
#include <random>
#include <utility>
#include <vector>

#include "core/generation_watcher.h"
#include "mainwindow/analysis_wiring.h"
#include "tests/mainwindow/life_fixture.h"
#include "tests/support/waiting.h"

namespace {

class FullSpeedRunTest : public LifeWindowTest {
protected:
    void fillAtRandom(unsigned seed, double density) {
        std::mt19937 random(seed);
        std::bernoulli_distribution alive(density);
        for (int col = 0; col < 400; ++col)
            for (int row = 0; row < 400; ++row) window.World().at(col, row) = alive(random);
    }
    bool waitForStop() {
        return waitUntil([&] { return !window.Run().Running(); });
    }
    // Every generation of the run just ended as Back shows it, newest first: its status line and
    // its field.
    std::vector<std::pair<QString, life::WorldGrid>> browseBack() {
        std::vector<std::pair<QString, life::WorldGrid>> record;
        record.emplace_back(window.LabelA().text(), window.World());
        while (window.MenuItem("Back")->isEnabled()) {
            window.BackClick();
            record.emplace_back(window.LabelA().text(), window.World());
        }
        return record;
    }
};

}  // namespace

TEST_F(FullSpeedRunTest, StopsAsATimedRunStopsWithTheSameHistoryAndStatusTexts) {
    struct Case {
        const char* what;
        double density;
        bool automatisch;
        int limit;
        const char* ending;
    };
    const Case cases[] = {
        {"limit", 0.3, true, 150, "150 Generationen wurden berechnet!"},
        {"repetition", 0.02, false, 5000, "ozzilierend mit der 5-ten"},
        {"dying out", 0.006, false, 5000, "-ten Generation ausgestorben!"},
    };
    for (const Case& c : cases) {
        settings.Verz = 1;
        settings.Automatisch = c.automatisch;
        settings.MaxGeneration = c.limit;
        fillAtRandom(3, c.density);
        window.StartClick();
        ASSERT_TRUE(waitForStop()) << c.what;
        const int timedGenerations = window.Run().Generation();
        const auto timed = browseBack();
        EXPECT_TRUE(timed.front().first.contains(c.ending)) << c.what;

        fillAtRandom(3, c.density);
        window.SchnelllaufClick();
        EXPECT_EQ(window.LifeBewegung().interval(), 0) << c.what;
        ASSERT_TRUE(waitForStop()) << c.what;
        EXPECT_FALSE(window.LifeBewegung().isActive()) << c.what;
        EXPECT_EQ(window.LifeBewegung().interval(), 1) << c.what;  // the delay again
        EXPECT_EQ(window.Run().Generation(), timedGenerations) << c.what;
        EXPECT_TRUE(browseBack() == timed) << c.what;
    }
}

// The delay is not touched and a change of it does not slow the run; the status line shows the
// generations as they go; Esc asks the abort question, and the run ends as an aborted one.
TEST_F(FullSpeedRunTest, AnswersTheDelayTheStatusLineAndEscWhileItRuns) {
    settings.Verz = 500;
    settings.Automatisch = true;
    settings.MaxGeneration = 99999;
    fillAtRandom(5, 0.3);
    window.SchnelllaufClick();
    EXPECT_EQ(settings.Verz, 500);
    window.ParameterHost().SetTimerInterval(1000);
    EXPECT_EQ(window.LifeBewegung().interval(), 0);
    ASSERT_TRUE(waitUntil([&] {
        return window.LabelA().text().endsWith("Lebewesen !") && window.Run().Generation() > 50;
    }));
    EXPECT_TRUE(window.Run().Running());

    ModalAnswerer answerer;
    answerer.answer("&Ja");
    answerer.answer("OK");
    QTest::keyClick(&window.Ausgabe(), Qt::Key_Escape);
    ASSERT_EQ(answerer.seen().size(), 2u);
    EXPECT_EQ(answerer.seen()[0].text, "Willst du das Programm abbrechen?");
    ASSERT_TRUE(waitForStop());
    EXPECT_TRUE(window.LabelA().text().startsWith("Abbruch nach der "));
    EXPECT_EQ(window.LifeBewegung().interval(), 1000);
}

TEST_F(FullSpeedRunTest, IsEnabledWhenStartIsAndOnCtrlL) {
    QAction* item = window.MenuItem("Schnelllauf");
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_TRUE(item->isEnabled());
    settings.Einzeln = true;
    window.ParameterHost().ApplyParameterOk();
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(window.MenuItem("Start")->isEnabled());
    settings.Einzeln = false;
    window.ParameterHost().ApplyParameterOk();
    EXPECT_TRUE(item->isEnabled());
}

namespace {

// Tells which entries the run takes for the steps of the entries before them.
class StretchSpy : public life::GenerationWatcher {
public:
    void EntryStored(int g, const life::PackedWorld&, const life::History&,
                     int stepsFrom) override {
        told.emplace_back(g, stepsFrom);
    }
    int ShiftedRepetition(int) const override { return -1; }
    std::vector<std::pair<int, int>> told;  // entry, the first entry of its stretch
};

}  // namespace

// Every change by hand shows at once, and the run then no longer takes its next entry for the
// step of the one before (what it knows of its repetitions starts afresh there); showing a
// generation of the run changes nothing of that.
TEST_F(FullSpeedRunTest, AClickDuringARunBeginsANewStretchOfSteps) {
    StretchSpy spy;
    window.Run().SetWatcher(&spy);
    settings.Verz = 1000;
    settings.Automatisch = true;
    settings.MaxGeneration = 100;
    for (int col = 50; col < 53; ++col) window.World().at(col, 50) = life::kAlive;
    window.StartClick();
    for (int tick = 0; tick < 5; ++tick) window.LifeBewegungTimer();
    // The timer may tick as well on a slow machine: what is checked holds for any number.
    const int lastBefore = window.Run().Generation();
    QTest::mouseClick(view(), Qt::LeftButton, {}, centreOf(20, 20));
    for (int tick = 0; tick < 3; ++tick) window.LifeBewegungTimer();
    window.Run().SetWatcher(&window.Analysis().analysis());
    ASSERT_GE(spy.told.size(), 8u);
    for (auto [entry, stepsFrom] : spy.told)
        EXPECT_EQ(stepsFrom, entry <= lastBefore ? 0 : lastBefore + 1) << "entry " << entry;
}
