#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "tests/mainwindow/life_fixture.h"

namespace {

const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGrey(0x80, 0x80, 0x80);

}  // namespace

TEST_F(LifeWindowTest, PaintsEachStateOnTheNormalAndTheAntiSide) {
    struct Case {
        int cellWidth;
        int regelart;
        bool parallel;
        int col;
        uint8_t state;
        QColor centre;
        QColor corner;
    };
    const Case cases[] = {
        {12, 0, false, 195, 0, kBlue, kBlue},
        {12, 0, false, 195, 1, kYellow, kBlue},   // ellipse on the background
        {4, 0, false, 195, 1, kYellow, kBlue},    // the smallest ellipse
        {3, 0, false, 195, 1, kYellow, kYellow},  // solid below width 4
        {1, 0, false, 195, 1, kYellow, kYellow},  // the smallest and the largest cell
        {20, 0, false, 195, 1, kYellow, kBlue},
        {12, 1, false, 195, 0, kYellow, kYellow},  // anti rule: inverted colours
        {12, 1, false, 195, 1, kBlue, kYellow},
        {2, 1, false, 195, 1, kBlue, kBlue},
        {12, 0, false, 195, 2, kSilver, kBlue},  // marks: no background of their own
        {12, 0, false, 195, 3, kGrey, kBlue},
        {3, 1, false, 195, 3, kGrey, kGrey},
        {12, 1, true, 198, 1, kYellow, kBlue},  // parallel world: left of the seam normal
        {12, 1, true, 199, 1, kBlue, kYellow},  // and from column 199 on inverted
        {12, 0, true, 199, 0, kYellow, kYellow},
        {12, 0, false, 195, 7, kBlue, kBlue},  // other values: nothing painted
    };
    for (const Case& c : cases) {
        settings.Regelart = c.regelart;
        settings.PW = c.parallel;
        useCellWidth(c.cellWidth);
        window.Ausgabe().setLeftCol(190);
        window.Ausgabe().setTopRow(190);
        window.World().setCell(c.col, 200, c.state);
        const QImage image = picture();
        const QRect rect = window.Ausgabe().cellRect(c.col, 200);
        const QString what = QString("width %1 rule type %2 parallel %3 column %4 state %5")
                                 .arg(c.cellWidth)
                                 .arg(c.regelart)
                                 .arg(c.parallel)
                                 .arg(c.col)
                                 .arg(c.state);
        EXPECT_EQ(image.pixelColor(rect.center()), c.centre) << what.toStdString();
        EXPECT_EQ(image.pixelColor(rect.topLeft()), c.corner) << what.toStdString();
        window.World().setCell(c.col, 200, 0);
    }
}

TEST_F(LifeWindowTest, GridLinesToggleTwiceRestoresCaptionImageAndLines) {
    QAction* item = window.MenuItem("GitterAnAus");
    const QRect first = window.Ausgabe().cellRect(0, 0);
    EXPECT_EQ(picture().pixelColor(first.right() + 1, first.center().y()), kSilver);

    window.GitterAnAusClick();
    EXPECT_FALSE(window.GridLinesOn());
    EXPECT_EQ(item->text(), "&Gitter an");
    EXPECT_EQ(item->property("imageIndex").toInt(), 12);
    EXPECT_FALSE(window.Ausgabe().vertLines());
    EXPECT_FALSE(window.Ausgabe().horzLines());
    EXPECT_EQ(window.Ausgabe().cellRect(1, 1).topLeft(), QPoint(12, 12));
    EXPECT_EQ(picture().pixelColor(12, 5), kBlue);

    window.GitterAnAusClick();
    EXPECT_TRUE(window.GridLinesOn());
    EXPECT_EQ(item->text(), "&Gitter aus");
    EXPECT_EQ(item->property("imageIndex").toInt(), 16);
    EXPECT_TRUE(window.Ausgabe().vertLines());
    EXPECT_TRUE(window.Ausgabe().horzLines());
    EXPECT_EQ(picture().pixelColor(first.right() + 1, first.center().y()), kSilver);
}

TEST_F(LifeWindowTest, LayoutAtCreation) {
    EXPECT_EQ(window.objectName(), "Life");
    EXPECT_EQ(window.windowTitle(), "Orlimb's Life     Version  3 / 23");
    EXPECT_EQ(window.centralWidget()->size(), QSize(852, 582));
    EXPECT_EQ(window.Ausgabe().geometry(), QRect(8, 8, 800, 534));
    EXPECT_EQ(window.centralWidget()->palette().color(QPalette::Window), QColor(0, 0x80, 0));
    EXPECT_EQ(window.LabelA().text(), "Startgeneration");
    EXPECT_TRUE(window.EditX().isReadOnly());
    EXPECT_EQ(window.EditX().text(), "0");
    EXPECT_EQ(window.EditY().text(), "0");
    EXPECT_EQ(window.LifeBewegung().objectName(), "LifeBewegung");
    EXPECT_FALSE(window.LifeBewegung().isActive());
    EXPECT_EQ(window.LifeBewegung().timerType(), Qt::PreciseTimer);
    for (const char* name : {"Ausgabe", "LabelA", "LabelX", "EditX", "LabelY", "EditY"})
        EXPECT_NE(window.findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(LifeWindowTest, ResizeKeepsMarginsAndSnapsToTheMinimum) {
    struct Case {
        QSize asked;
        QSize grid;
    };
    const int menu = window.height() - window.centralWidget()->height();
    for (const Case& c : {Case{{1000, 700}, {948, 652 - menu}}, Case{{300, 100}, {460, 100}},
                          Case{{900, 120}, {848, 100}}}) {
        window.resize(c.asked);
        QApplication::processEvents();
        EXPECT_EQ(window.Ausgabe().size(), c.grid) << c.asked.width() << "x" << c.asked.height();
        const QSize client = window.centralWidget()->size();
        EXPECT_EQ(window.Ausgabe().width(), client.width() - 52);
        EXPECT_EQ(window.Ausgabe().height(), client.height() - 48);
        const int gridWidth = c.grid.width(), gridHeight = c.grid.height();
        EXPECT_EQ(window.findChild<QWidget*>("LabelY")->x(), gridWidth + 24);
        EXPECT_EQ(window.EditY().x(), gridWidth + 12);
        EXPECT_EQ(window.findChild<QWidget*>("LabelX")->y(), gridHeight + 14);
        EXPECT_EQ(window.EditX().y(), gridHeight + 14);
        EXPECT_EQ(window.LabelA().y(), gridHeight + 12);
    }
}

TEST_F(LifeWindowTest, CentringOnTheSeamAndScrollingShowTheirPositionAtOnce) {
    window.CentreParallelView();  // (800 - 20) / 12 = 65 columns, (534 - 20) / 12 = 42 rows
    EXPECT_EQ(window.Ausgabe().leftCol(), 199 - 32);
    EXPECT_EQ(window.Ausgabe().topRow(), 199 - 21);
    EXPECT_EQ(window.EditX().text(), "167");
    EXPECT_EQ(window.EditY().text(), "178");

    // Dragging the scroll box: thumb tracking moves the view and the edits on every step.
    QScrollBar* bar = window.Ausgabe().horizontalScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(42);
    EXPECT_EQ(window.EditX().text(), "42");
    bar->setSliderPosition(43);
    EXPECT_EQ(window.EditX().text(), "43");
    bar->setSliderDown(false);

    // Cell width 1 on this window shows every cell: the centring asks for a negative column,
    // which the grid brings back to 0.
    useCellWidth(1);
    window.CentreParallelView();
    EXPECT_EQ(window.Ausgabe().leftCol(), 0);
    EXPECT_EQ(window.EditX().text(), "0");
}

TEST_F(LifeWindowTest, ResizeInTheParallelWorldCentresTheView) {
    settings.PW = true;
    window.resize(window.width() + 120, window.height());
    QApplication::processEvents();
    EXPECT_EQ(window.Ausgabe().leftCol(), 199 - ((920 - 20) / 12) / 2);
}
