// The field as the main window's grid Ausgabe shows it: the copy of the field last painted, the
// frame that repaints only what changed since then (through the frame pacer, at most once per
// screen refresh), the status line that comes with each frame, and the cell pictures every
// paint copies its cells from. It reads the field, the run's colours and status text and the
// settings in use; it changes nothing but the grid's pixels and the status line, and tells the
// run when a field is shown at once that a run's step may not have made.
#pragma once

#include <QImage>
#include <QRgb>
#include <functional>
#include <optional>
#include <vector>

#include "core/run_control.h"
#include "core/shared_settings.h"
#include "core/world_grid.h"
#include "toolkit/draw_grid.h"
#include "toolkit/frame_pacer.h"

class QLabel;

namespace life {

class FieldPresenter {
public:
    // What every cell of one paint shares, prepared once per paint.
    // Besides the cells' values, this is all their pixels depend on.
    struct CellPaint {
        QRgb normal[2] = {};  // dead, alive on the normal side
        QRgb anti[2] = {};    // dead, alive on the anti side
        int antiFrom = 0;     // first column on the anti side
        bool solid = false;   // live and marked cells fill their rectangle (else ellipses)
        friend bool operator==(const CellPaint&, const CellPaint&) = default;
    };
    using SettingsSource = std::function<const SharedSettings&()>;

    // Paints through the grid's raster callbacks, which it takes over.
    FieldPresenter(toolkit::DrawGrid& grid, QLabel& status, const WorldGrid& world, RunControl& run,
                   SettingsSource settings);
    FieldPresenter(const FieldPresenter&) = delete;
    FieldPresenter& operator=(const FieldPresenter&) = delete;

    // Shows every change of the field and the status line at once. Every change by hand is
    // shown so (an edit, an Open, a paste, each part of a drag), a run's generations only
    // through PresentPaced; so the run is told that its next entry may not be the step of its
    // last (RunControl::FieldChangedOutside).
    void PresentNow() {
        m_run.FieldChangedOutside();
        m_pacer.presentNow();
    }
    // Says that the whole field is being replaced (an Open): the painting threads wake now,
    // while the rest of the change is done, and the next frame repaints the whole view without
    // comparing the field with the field as shown first.
    void ReplacingField() {
        m_fieldReplaced = true;
        m_grid.expectLargePaint();
    }
    // Shows them within a frame: the generations of a run that goes on.
    void PresentPaced() { m_pacer.presentPaced(); }
    bool FramePending() const { return m_pacer.framePending(); }
    bool FrameDue() const { return m_pacer.frameDue(); }

    // The view, or the whole field, as it stands, every cell painted as the view paints it at
    // the cell size and with the lines and colours it shows now. Raises
    // toolkit::OutOfMemoryError when the picture is too large for the memory.
    QImage Picture(toolkit::DrawGrid::Extent extent);
    // The colours and shapes the cells are painted with now.
    CellPaint PaintNow() { return prepareCellPaint(); }

    // The model's status text for a label: its carriage return starts the second line.
    static QString StatusCaption(const std::string& text);

    // Paints a cell of the given value on the side whose dead and alive colours are side.
    static void AusgabeDrawCell(toolkit::CellRaster& raster, const CellPaint& paint,
                                const QRgb* side, uint8_t value, const QRect& rect);

private:
    // The colours of one paint, kept until the model's colours change.
    struct CellColors {
        bool known = false;
        Color background = 0, cell = 0;
        QRgb normal[2] = {};
        QRgb anti[2] = {};
    };
    // One picture of a cell per kind (dead, alive, the two marks and any other value, on the
    // normal side, then the same on the anti side), as AusgabeDrawCell paints it, and what
    // they were painted for.
    static constexpr int kCellKinds = 5;
    struct CellStamps {
        QSize size;
        CellPaint paint;
        QRgb gridColor = 0;
        std::vector<QRgb> pictures;  // one after the other, each its lines one after the other
    };

    // Brings the view and the status line up to date: the cells changed since the last paint,
    // or every cell when anything else their pixels depend on has changed.
    void PresentView();
    void ShowBlock(toolkit::IndexSpan cols, toolkit::IndexSpan rows);
    void AusgabeDrawRow(toolkit::CellRaster& raster, const toolkit::RasterRow& cells);
    void drawRowOf(const WorldGrid& field, toolkit::CellRaster& raster,
                   const toolkit::RasterRow& cells) const;
    void AusgabeRasterPaintStarting(bool wholeView);
    CellPaint prepareCellPaint();
    const CellColors& currentColors();
    void prepareStamps();

    toolkit::DrawGrid& m_grid;
    QLabel& m_status;
    const WorldGrid& m_world;
    RunControl& m_run;
    SettingsSource m_settings;
    CellColors m_colors;
    // The field as the view shows it (outside the visible cells, as at the last paint of the
    // whole view) and how it was painted: every paint of the view paints from these.
    WorldGrid m_shown;
    std::optional<CellPaint> m_paintedWith;
    CellPaint m_cellPaint;  // what the rows of the paint under way are painted with
    CellStamps m_stamps;
    std::vector<toolkit::CellCoord> m_changedCells;
    bool m_fieldReplaced = false;  // the next frame shows a field replaced whole
    toolkit::FramePacer m_pacer{[this] { PresentView(); }};
};

}  // namespace life
