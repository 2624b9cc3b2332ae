// Saving what shows a run to others: "Bild speichern…" (the view as shown or the whole field at
// the view's cell width, as PNG or as SVG, chosen by the file type), "Animation speichern…" (a
// stretch of the run's history as an animated GIF, with a progress dialog that can be
// cancelled) and "Verlauf speichern…" (population, births and deaths per generation as CSV).
// Pictures are painted as the view paints, grid lines and colours included, but never the
// selection's frame or a floating paste. Animations and numbers come from the history the run
// keeps; nothing is computed again. Every file goes through the one save routine, so a failed
// or cancelled save leaves an earlier file of the name as it was.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "core/field_selection.h"
#include "core/run_control.h"
#include "mainwindow/field_presenter.h"
#include "sharing/animation_gif.h"
#include "toolkit/draw_grid.h"

class QFileDialog;
class QWidget;

namespace life {

class RunExport {
public:
    struct Sources {
        toolkit::DrawGrid& grid;
        FieldPresenter& presenter;
        const WorldGrid& world;
        const RunControl& run;
        std::function<FieldSelection()> selection;  // empty: none
    };
    enum class Picture { ViewPng, FieldPng, ViewSvg, FieldSvg };

    RunExport(QWidget* parent, Sources sources);
    ~RunExport();
    RunExport(const RunExport&) = delete;
    RunExport& operator=(const RunExport&) = delete;

    // The menu handlers: each asks with its dialogs, then saves. Errors raise the toolkit's
    // errors for the caller's guard.
    void BildSpeichernClick();
    void AnimationSpeichernClick();
    void VerlaufSpeichernClick();

    // The saves behind them.
    void SavePicture(const std::string& path, Picture picture);
    // False when the user cancelled it; the file is then not written.
    bool SaveAnimation(const std::string& path, AnimationRange range);
    void SaveNumbers(const std::string& path);

    // The file dialog all three share (object name "ExportDialog"), built on first use.
    QFileDialog* ExportDialog() const;
    // The cells shown in the view, partly visible ones included.
    FieldSelection ViewArea() const;

private:
    CellColours coloursNow() const;
    bool historyKept() const;
    std::string chooseFile(const QStringList& filters, int* chosenFilter = nullptr);

    QWidget* m_parent;
    Sources m_sources;
    QString m_startFolder;  // the folder current at the start, where the dialog opens first
    mutable QPointer<QFileDialog> m_dialog;
};

}  // namespace life
