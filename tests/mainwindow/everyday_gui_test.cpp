// The items of everyday use in the real main window: pausing a run and going on, the speed
// keys and the dialog's delay, the status bar, the pattern information, fitting a large
// pattern on opening, the recent files, the pattern collection and the keys at a glance.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <vector>

#include "core/snapshot.h"
#include "mainwindow/collection_menu.h"
#include "mainwindow/info_boxes.h"
#include "mainwindow/life_status_bar.h"
#include "mainwindow/recent_files_menu.h"
#include "mainwindow/view_zoom.h"
#include "patterns/pattern_format.h"
#include "patterns/pattern_info.h"
#include "patterns/rule_notation.h"
#include "settings/parameter_dialog.h"
#include "tests/mainwindow/life_fixture.h"
#include "tests/support/waiting.h"
#include "toolkit/controls.h"

namespace {

using life::kAlive;

// The R-pentomino changes for a thousand generations: no automatic stop comes before the limit.
void placeRPentomino(life::TLife& window) {
    for (auto [x, y] : {std::pair{201, 200}, {202, 200}, {200, 201}, {201, 201}, {201, 202}})
        window.World().setCell(x, y, kAlive);
    window.PatternHost().PresentNow();
}

// Calls painted at each paint event of the widget, for its lifetime.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& widget, std::function<void()> painted)
        : m_widget(widget), m_painted(std::move(painted)) {
        m_widget.installEventFilter(this);
    }
    ~PaintWatch() override { m_widget.removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) m_painted();
        return false;
    }

private:
    QWidget& m_widget;
    std::function<void()> m_painted;
};

std::string fileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class EverydayTest : public LifeWindowTest {
protected:
    EverydayTest() {
        settings.Verz = 1;
        settings.MaxGeneration = 40;
    }
    bool enabled(const char* item) { return window.MenuItem(item)->isEnabled(); }
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        window.activateWindow();
        view()->setFocus();
        QTest::keyClick(view(), static_cast<Qt::Key>(code), modifiers);
    }
    std::string writeFile(const QString& name, const std::string& bytes) {
        const std::string path = QDir(folder.path()).filePath(name).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    QString statusLabel(const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    ModalAnswerer answerer;
    QTemporaryDir folder;
};

TEST_F(EverydayTest, SpacePausesWithoutABoxAndGoesOnToTheGenerationsOfAnUninterruptedRun) {
    life::SharedSettings own = settings;
    life::TLife whole;
    whole.UseSettings(&own);
    placeRPentomino(whole);
    whole.StartClick();
    ASSERT_TRUE(waitUntil([&] { return !whole.Run().Running(); }));

    placeRPentomino(window);
    EXPECT_FALSE(enabled("Anhalten"));
    EXPECT_FALSE(enabled("Weiter"));
    window.StartClick();
    EXPECT_TRUE(enabled("Anhalten"));
    ASSERT_TRUE(waitUntil([&] { return window.Run().Generation() >= 10; }));
    key(Qt::Key_Space);
    EXPECT_TRUE(answerer.seen().empty()) << "no box";
    EXPECT_FALSE(window.Run().Running());
    EXPECT_FALSE(window.LifeBewegung().isActive());
    EXPECT_TRUE(enabled("Back"));
    EXPECT_FALSE(enabled("Anhalten"));
    EXPECT_TRUE(enabled("Weiter"));
    const int pausedAt = window.Run().Generation();
    QTest::qWait(20);
    EXPECT_EQ(window.Run().Generation(), pausedAt);

    key(Qt::Key_Space);
    EXPECT_TRUE(window.Run().Running());
    ASSERT_TRUE(waitUntil([&] { return !window.Run().Running(); }));
    ASSERT_EQ(window.Run().Generation(), whole.Run().Generation());
    for (int g = 0; g <= whole.Run().Generation(); ++g)
        EXPECT_TRUE(window.Run().history().snapshot(g) == whole.Run().history().snapshot(g)) << g;
    EXPECT_TRUE(window.World() == whole.World());
    EXPECT_EQ(window.LabelA().text(), whole.LabelA().text());
    EXPECT_FALSE(enabled("Weiter")) << "the limit ended the run";
}

TEST_F(EverydayTest, ThePauseKeyPausesAFullSpeedRunToo) {
    settings.MaxGeneration = 99999;
    placeRPentomino(window);
    window.SchnelllaufClick();
    ASSERT_TRUE(waitUntil([&] { return statusLabel("Verzoegerung") == "Schnelllauf"; }));
    key(Qt::Key_Pause);
    EXPECT_FALSE(window.Run().Running());
    key(Qt::Key_Pause);
    EXPECT_TRUE(window.Run().FullSpeed());
    window.MenuItem("Anhalten")->trigger();
    EXPECT_FALSE(window.Run().Running());
}

TEST_F(EverydayTest, SpeedKeysStepTheDialogsDelayAndTheRunsTimerAtOnce) {
    life::TParameterDialog dialog(window.ParameterHost());
    window.LinkWindows(&dialog, nullptr, nullptr);
    dialog.Verz().SetValue(500);
    const struct {
        int code;
        Qt::KeyboardModifiers modifiers;
        int delay;
    } presses[] = {{Qt::Key_Plus, Qt::NoModifier, 200},   {Qt::Key_Plus, Qt::KeypadModifier, 100},
                   {Qt::Key_Minus, Qt::NoModifier, 200},  {Qt::Key_Minus, Qt::KeypadModifier, 500},
                   {Qt::Key_Minus, Qt::NoModifier, 1000}, {Qt::Key_Minus, Qt::NoModifier, 1000}};
    for (const auto& press : presses) {
        key(press.code, press.modifiers);
        EXPECT_EQ(dialog.Verz().Value(), press.delay);
        EXPECT_EQ(window.LifeBewegung().interval(), press.delay);
    }
    EXPECT_EQ(window.Ausgabe().defaultColWidth(), 12) << "Plus alone is no zoom";
    for (int i = 0; i < 12; ++i) window.SchnellerClick();
    EXPECT_EQ(dialog.Verz().Value(), 1);
    EXPECT_TRUE(waitUntil([&] { return statusLabel("Verzoegerung") == "Verzögerung: 1 ms"; }));
}

TEST_F(EverydayTest, TheStatusBarShowsThePointersCellThePopulationAndTheCellWidth) {
    placeRPentomino(window);
    window.Ausgabe().setLeftCol(0);
    window.Ausgabe().setTopRow(0);
    moveTo(centreOf(5, 7), Qt::NoButton);
    EXPECT_EQ(statusLabel("Zelle"), "Zelle x 5, y 7");
    EXPECT_EQ(statusLabel("Lebewesen"), "Lebewesen: 5");
    EXPECT_EQ(statusLabel("Zellbreite"), "Zellbreite: 12");
    EXPECT_EQ(statusLabel("Verzoegerung"), "Verzögerung: 1 ms");
    window.Zoom().ZoomBy(-2, QPoint(0, 0));
    ASSERT_TRUE(waitUntil([&] { return statusLabel("Zellbreite") == "Zellbreite: 10"; }));
    EXPECT_GT(window.statusBar()->geometry().top(), window.centralWidget()->geometry().bottom())
        << "below the view";
    EXPECT_EQ(window.centralWidget()->size(), QSize(852, 582)) << "the client area stays";
}

const char* const kGun =
    "#N Gosper glider gun\n#O Bill Gosper\n#C A true period 30 glider gun.\n"
    "x = 36, y = 9, rule = B3/S23\n24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8b"
    "o3bob2o4bobo$10bo5bo7bo$11bo3bo$12b2o!\n";

TEST_F(EverydayTest, PatternInfoShowsTheFilesOwnLinesUntilNew) {
    window.OpenPatternFile(writeFile("gun.rle", kGun));
    answerer.answer("OK");
    key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].caption, "Musterinfo");
    EXPECT_EQ(answerer.seen()[0].text,
              "Name: Gosper glider gun\nAutor: Bill Gosper\n\nA true period 30 glider gun.");
    window.NeuClick();
    answerer.answer("OK");
    window.MusterinfoClick();
    EXPECT_EQ(answerer.seen().back().text, life::patternInfoText({}, false));
}

// The view is painted once, as the Open leaves it: not first at the old width.
TEST_F(EverydayTest, ALargeCommunityPatternOpensFittedAndASmallOneKeepsTheWidth) {
    window.OpenPatternFile(writeFile("gun.rle", kGun));
    EXPECT_EQ(window.Ausgabe().defaultColWidth(), 12);
    QApplication::processEvents();
    std::vector<int> paintedAtWidth;
    PaintWatch watch(*view(),
                     [&] { paintedAtWidth.push_back(window.Ausgabe().defaultColWidth()); });
    window.OpenPatternFile(writeFile("wide.rle", "x = 300, y = 2\n300o$o!\n"));
    const int fitted = window.Ausgabe().defaultColWidth();
    EXPECT_LT(fitted, 12);
    const toolkit::GridGeometry geometry = window.Ausgabe().geometryNow();
    EXPECT_GE(geometry.columns().whollyVisible(), 300);
    QApplication::processEvents();
    EXPECT_EQ(paintedAtWidth, std::vector<int>{fitted});
    EXPECT_TRUE(answerer.seen().empty());
}

TEST_F(EverydayTest, RecentFilesComeNewestFirstAndAMissingOneLeavesWithABox) {
    const std::string gun = writeFile("gun.rle", kGun);
    const std::string glider = writeFile("glider.rle", "x = 3, y = 3\nbo$2bo$3o!\n");
    window.OpenPatternFile(gun);
    window.OpenPatternFile(glider);
    window.OpenPatternFile(gun);
    QMenu* recent = window.MenuItem("ZuletztGeoeffnet")->menu();
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_TRUE(recent->actions()[0]->text().startsWith("&1 gun.rle"));
    EXPECT_TRUE(recent->actions()[1]->text().startsWith("&2 glider.rle"));

    window.NeuClick();
    window.MenuItem("Zuletzt2")->trigger();
    EXPECT_EQ(window.PatternName(), "glider");
    QFile::remove(QString::fromStdString(gun));
    answerer.answer("OK");
    window.MenuItem("Zuletzt2")->trigger();  // the gun, now second
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text,
              QStringLiteral("Die Datei %1 gibt es nicht mehr. Sie wurde aus der Liste genommen.")
                  .arg(QString::fromStdString(gun)));
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(window.PatternName(), "glider");
}

// Each pattern of the collection opens as a community file: under its own rule without a box,
// under another after the rule question, answered here by taking the file's rule.
TEST_F(EverydayTest, EveryCollectionPatternOpensUnderItsRule) {
    life::TParameterDialog dialog(window.ParameterHost());
    window.LinkWindows(&dialog, nullptr, nullptr);
    life::CollectionMenu collection(*window.menuBar(), nullptr, LIFE_PATTERN_COLLECTION,
                                    [&](const std::string& path) { window.OpenPatternFile(path); });
    int opened = 0;
    for (QAction* group : collection.Menu().actions()) {
        for (QAction* item : group->menu()->actions()) {
            SCOPED_TRACE(item->objectName().toStdString());
            const std::string path = item->data().toString().toStdString();
            const life::Rule own =
                life::parseRuleNotation(life::readExchangePattern(fileBytes(path), path).rule).rule;
            const bool asks = window.Settings().liveCellRule() != own;
            const size_t boxesBefore = answerer.seen().size();
            if (asks) answerer.answer("&Ja");
            item->trigger();
            ASSERT_EQ(answerer.seen().size(), boxesBefore + (asks ? 1 : 0));
            if (asks) {
                EXPECT_TRUE(answerer.seen().back().text.startsWith(
                    QString::fromUtf8("Das Muster ist für die Regel")));
            }
            EXPECT_TRUE(window.Settings().liveCellRule() == own);
            EXPECT_EQ(window.PatternName(),
                      QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString());
            EXPECT_GT(life::countLiveCells(window.World()), 0);
            ++opened;
        }
    }
    EXPECT_GE(opened, 40);
    EXPECT_TRUE(collection.Menu().findChild<QAction*>("Gleiter") != nullptr);
    EXPECT_TRUE(collection.Menu().findChild<QAction*>("ZuechterPuffer") != nullptr);
}

// Every item with keys, wherever it stands, is in the box with its caption and every key.
TEST_F(EverydayTest, TheKeysBoxListsEveryShortcutOfTheMenu) {
    const QString text = life::shortcutOverviewText(*window.menuBar());
    int listed = 0;
    for (QAction* item : window.findChildren<QAction*>()) {
        // The file dialogs' own keys belong to them, not to the main window.
        auto* owner = qobject_cast<QWidget*>(item->parent());
        if (item->shortcuts().isEmpty() || owner == nullptr || owner->window() != &window) continue;
        QString caption = item->text();
        caption.remove('&');
        caption.remove(QChar(0x2026));
        for (const QKeySequence& key : item->shortcuts()) {
            const QString line = caption + ": ";
            EXPECT_TRUE(text.contains(line)) << caption.toStdString();
            EXPECT_TRUE(text.contains(key.toString(QKeySequence::NativeText)))
                << key.toString().toStdString();
        }
        EXPECT_FALSE(item->associatedObjects().isEmpty())
            << "in no menu: " << caption.toStdString();
        ++listed;
    }
    EXPECT_GE(listed, 15);
    for (const char* group : {"Datei", "Optionen", "Menüleiste", "Ansicht und Maus"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(group) + "\n")) << group;
    answerer.answer("OK");
    window.TastenkuerzelClick();
    EXPECT_EQ(answerer.seen().at(0).caption, QString::fromUtf8("Tastenkürzel"));
    EXPECT_EQ(answerer.seen().at(0).text, text);
}

}  // namespace
