// Memory refused: with an address-space limit that leaves far less than the history of the
// largest generation limit needs (two thousand million bytes), Start reports "Zu wenig
// Arbeitsspeicher", begins no run, and the program goes on working: a run and single steps
// with a small limit afterwards compute as usual. Run in a death test's child process, since
// the limit holds for the whole process.
#include <sys/resource.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "core/run_control.h"
#include "mainwindow/life_window.h"
#include "settings/parameter_dialog.h"
#include "tests/e2e/child_checks.h"
#include "tests/e2e/program_session.h"
#include "tests/support/user_input.h"
#include "toolkit/controls.h"

#if defined(__SANITIZE_ADDRESS__)
#define LIFE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIFE_ADDRESS_SANITIZER 1
#endif
#endif

namespace e2e {
namespace {

// Room left above what the process has mapped once its windows stand: ample for the program's
// work, a quarter of what the largest history needs.
constexpr rlim_t kHeadroom = 512u << 20;

rlim_t mappedBytes() {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

bool limitAddressSpace(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < bytes) return false;
    limit.rlim_cur = bytes;
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

class MemoryRefused : public ProgramSession {
protected:
    MemoryRefused() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    void setLimit(const char* generations, bool singleSteps) {
        inParameterDialog([=](life::TParameterDialog& dialog) {
            typeInto(dialog.MaxGeneration(), generations);
            if (dialog.Einzeln().Checked() != singleSteps) userClick(dialog.Einzeln().widget());
        });
        choose("Parameter");
    }

    bool waitForStop() {
        return QTest::qWaitFor([&] { return !window().LifeBewegung().isActive(); }, 10000);
    }
};

TEST_F(MemoryRefused, StartReportsItAndTheProgramGoesOnWorking) {
#ifdef LIFE_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer maps more address space than any such limit leaves";
#endif
    EXPECT_EXIT(
        {
            ChildChecks checks;
            answerer.answer("OK");  // no Life.ini
            startProgram();
            checks.check(waitForLoading(), "started");
            // Without a settings file no cell is born and every cell survives.
            choose("Zufall");
            const Cells field = liveCells(window().World());
            setLimit("99999", false);
            checks.check(limitAddressSpace(mappedBytes() + kHeadroom), "address space limited");

            answerer.answer("OK");
            choose("Start");
            checks.check(answerer.allAnswered(), "a box at Start");
            const SeenModal box = answerer.seen().back();
            checks.equal(box.caption, QString("Fehler"), "caption");
            checks.equal(box.text, QString("Zu wenig Arbeitsspeicher"), "text");
            checks.check(!window().Run().Running(), "no run");
            checks.check(!window().LifeBewegung().isActive(), "timer off");
            checks.equal(status(), QString("Startgeneration"), "status line");
            checks.check(enabled("Start") && !enabled("Back"), "menu");
            checks.equal(liveCells(window().World()), field, "field");

            // A small limit runs: the field stands still and the run stops one tick later.
            setLimit("10", false);
            choose("Start");
            checks.check(waitForStop(), "run stopped");
            checks.check(status().startsWith("Nach der 1-ten Generation unverändert geblieben!"),
                         "status " + status().toStdString());
            choose("Back");
            checks.equal(status(), QString("0 -te Generation %1 Lebewesen !").arg(field.size()),
                         "back");

            setLimit("10", true);
            choose("Einzelschritt");
            // The step after Back stores entry Generation + 1 and finds it unchanged.
            checks.equal(status(),
                         QString("Nach der 2-ten Generation unverändert geblieben!\n%1 Lebewesen !")
                             .arg(field.size()),
                         "single step");
            checks.equal(liveCells(window().World()), field, "field after the steps");
            checks.finish();
        },
        ::testing::ExitedWithCode(0), "");
}

// OK with single steps on sizes the history at once: refused, it shows the box and keeps the
// dialog open; a smaller limit then goes through.
TEST_F(MemoryRefused, SingleStepModeAtTheLargestLimitReportsItAndASmallerOneWorks) {
#ifdef LIFE_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer maps more address space than any such limit leaves";
#endif
    EXPECT_EXIT(
        {
            ChildChecks checks;
            answerer.answer("OK");
            startProgram();
            checks.check(waitForLoading(), "started");
            checks.check(limitAddressSpace(mappedBytes() + kHeadroom), "address space limited");
            bool stayedOpen = false;
            std::vector<SeenModal> boxes;
            answerer.handle([&](QWidget* modal) {
                auto* dialog = qobject_cast<life::TParameterDialog*>(modal);
                typeInto(dialog->MaxGeneration(), "99999");
                userClick(dialog->Einzeln().widget());
                // The error box opens inside this answer, so an answerer of its own answers it.
                ModalAnswerer inner;
                inner.answer("OK");
                QTest::mouseClick(dialog->findChild<QPushButton*>("ButtonOk"), Qt::LeftButton);
                boxes = inner.seen();
                stayedOpen = dialog->isVisible();
                typeInto(dialog->MaxGeneration(), "10");
                QTest::mouseClick(dialog->findChild<QPushButton*>("ButtonOk"), Qt::LeftButton);
            });
            choose("Parameter");
            checks.check(stayedOpen, "dialog kept open");
            checks.check(boxes.size() == 1 && boxes[0].text == "Zu wenig Arbeitsspeicher",
                         "box at OK");
            checks.check(!window().isHidden() && !dialog().isVisible(), "dialog closed");
            checks.check(enabled("Einzelschritt") && !enabled("Start"), "single-step mode");
            choose("Einzelschritt");
            checks.equal(status(), QString("Nach der 0-ten Generation ausgestorben!"),
                         "single step");
            checks.finish();
        },
        ::testing::ExitedWithCode(0), "");
}

// A refused OK keeps the steps that came before the sizing of the history: the grid's cell size
// and the switch into single-step mode, which stops the run timer.
TEST_F(MemoryRefused, ARefusedSingleStepOkKeepsTheStepsBeforeTheSizing) {
#ifdef LIFE_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer maps more address space than any such limit leaves";
#endif
    EXPECT_EXIT(
        {
            ChildChecks checks;
            answerer.answer("OK");
            startProgram();
            checks.check(waitForLoading(), "started");
            setLimit("10", false);  // the timer runs, ticking without effect
            checks.check(window().LifeBewegung().isActive(), "timer on");
            checks.check(limitAddressSpace(mappedBytes() + kHeadroom), "address space limited");
            int cellWidth = 0;
            bool timerActive = true;
            answerer.handle([&](QWidget* modal) {
                auto* dialog = qobject_cast<life::TParameterDialog*>(modal);
                typeInto(dialog->MaxGeneration(), "99999");
                typeInto(dialog->GBreite(), "8");
                userClick(dialog->Einzeln().widget());
                ModalAnswerer inner;
                inner.answer("OK");
                QTest::mouseClick(dialog->findChild<QPushButton*>("ButtonOk"), Qt::LeftButton);
                cellWidth = window().Ausgabe().defaultColWidth();
                timerActive = window().LifeBewegung().isActive();
                typeInto(dialog->MaxGeneration(), "10");
                QTest::mouseClick(dialog->findChild<QPushButton*>("ButtonOk"), Qt::LeftButton);
            });
            choose("Parameter");
            checks.equal(cellWidth, 8, "cell width after the refused OK");
            checks.check(!timerActive, "timer stopped by the refused OK");
            checks.finish();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace e2e
