// TLife: the zoom items and keys; the view's zoom and fit are mainwindow/view_zoom.h's.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "mainwindow/life_window.h"
#include "mainwindow/view_zoom.h"
#include "settings/parameter_dialog.h"
#include "toolkit/controls.h"
#include "toolkit/guard.h"

namespace life {

void TLife::createZoomItems(QMenu* optionen) {
    QAction* einpassen =
        addItem(optionen, "Einpassen", "&Einpassen", kNoImage, &TLife::EinpassenClick);
    einpassen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // The zoom keys count anywhere in the window; the menu shows them.
    const struct {
        const char* name;
        const char* caption;
        void (TLife::*handler)();
        QList<QKeySequence> keys;
    } zooms[] = {{"Vergroessern",
                  "&Vergrößern",
                  &TLife::VergroessernClick,
                  {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
                 {"Verkleinern",
                  "Ver&kleinern",
                  &TLife::VerkleinernClick,
                  {QKeySequence(Qt::CTRL | Qt::Key_Minus)}}};
    for (const auto& zoom : zooms) {
        addItem(optionen, zoom.name, zoom.caption, kNoImage, zoom.handler)->setShortcuts(zoom.keys);
    }
}

void TLife::VergroessernClick() {
    toolkit::guarded([this] { m_zoom->ZoomBy(1, m_ausgabe->viewport()->rect().center()); });
}

void TLife::VerkleinernClick() {
    toolkit::guarded([this] { m_zoom->ZoomBy(-1, m_ausgabe->viewport()->rect().center()); });
}

void TLife::EinpassenClick() {
    toolkit::guarded([this] { m_zoom->FitLiveCells(); });
}

// Without a linked dialog the window's own default record holds the setting; a record a test
// or tool set with UseSettings is theirs, and only the grid changes.
void TLife::keepCellWidth(int width) {
    if (m_parameterDialog)
        parameterDialog()->GBreite().SetValue(width);
    else if (m_settings == &m_defaults)
        m_defaults.GBreite = width;
}

}  // namespace life
