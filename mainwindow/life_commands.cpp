// TLife: the menu commands and the run timer, each driving the run-control model and mirroring
// its state afterwards.
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include "core/field_editing.h"
#include "mainwindow/generation_jump.h"
#include "mainwindow/life_window.h"
#include "mainwindow/undo_wiring.h"
#include "patterns/pattern_commands.h"
#include "settings/parameter_dialog.h"
#include "settings/rule_entry_dialog.h"
#include "toolkit/guard.h"
#include "toolkit/message_box.h"
#include "toolkit/qt_colors.h"

namespace life {

namespace {

// The longest a tick of a run at full speed keeps the event loop waiting.
constexpr qint64 kFullSpeedSliceMs = 4;
// A run at full speed looks at the clocks after this many generations: a look at both costs
// about a two-hundredth of a generation, and four generations take well under a millisecond.
constexpr int kGenerationsPerLook = 4;

}  // namespace

// The menu and the timer follow the model at once; the view and the status line follow at once
// too, except while a run goes on, whose generations show once per frame, the newest each time.
void TLife::MirrorRunState(Presentation presentation) {
    if (m_lifeBewegung->interval() != m_run.TimerInterval())
        m_lifeBewegung->setInterval(m_run.TimerInterval());
    if (m_run.TimerEnabled() != m_lifeBewegung->isActive()) {
        if (m_run.TimerEnabled())
            m_lifeBewegung->start();
        else
            m_lifeBewegung->stop();
    }
    const RunControl::MenuEnabling& menu = m_run.Menu();
    m_runItems.start->setEnabled(menu.Start);
    m_runItems.schnelllauf->setEnabled(menu.Start);
    m_runItems.einzelschritt->setEnabled(menu.Einzelschritt);
    m_runItems.back->setEnabled(menu.Back);
    m_runItems.vorwaerts->setEnabled(menu.Vorwaerts);
    m_runItems.anhalten->setEnabled(m_run.CanPause());
    m_runItems.weiter->setEnabled(m_run.CanResume());
    m_jump->MirrorItems();
    const QColor background = toolkit::toQColor(m_run.BackgroundColor());
    if (m_ausgabe->gridColor() != background) m_ausgabe->setGridColor(background);
    m_undo->SettleStep();
    m_undo->MirrorItems();
    const bool changed = m_run.TakeRepaintRequest() ||
                         m_labelA->text() != FieldPresenter::StatusCaption(m_run.StatusText());
    if (!changed && !m_presenter->FramePending()) return;
    if (presentation == Presentation::Paced && m_run.Running())
        m_presenter->PresentPaced();
    else
        m_presenter->PresentNow();
}

void TLife::LadenClick() {
    runCommand([this] { m_patterns->LadenClick(); });
}

void TLife::SpeichernClick() {
    runCommand([this] { m_patterns->SpeichernClick(); });
}

void TLife::NeuClick() {
    runCommand([this] {
        m_undo->BeginHandEdit();
        m_ausgabe->setEnabled(true);
        m_run.NewClick(Settings());
        m_mouse->ForgetLastCell();
        ClearWorld(m_world);
        PresentNow();
        m_title.patternName.clear();
        m_patterns->ForgetOpenedPattern();
        UpdateCaption();
    });
}

void TLife::QuitClick() {
    runCommand([this] {
        if (!toolkit::askYesNo(QStringLiteral("Willst du das Programm abbrechen?"), this)) return;
        toolkit::showWarning(QStringLiteral("Life wird abgebrochen!"), this);
        m_run.ConfirmAbort();
    });
}

void TLife::BeendenClick() {
    toolkit::guarded([this] { close(); });
}

void TLife::ZufallClick() {
    runCommand([this] {
        m_undo->BeginHandEdit();
        ClearWorld(m_world);
        std::uniform_int_distribution<int> extra(0, 6999);
        std::uniform_int_distribution<int> inner(0, 398);
        const int wanted = 10000 + extra(m_random);
        for (int placed = 0; placed < wanted;) {
            const int col = 1 + inner(m_random);
            const int row = 1 + inner(m_random);
            if (m_world.at(col, row) == kAlive) continue;
            m_world.at(col, row) = kAlive;
            ++placed;
        }
        PresentNow();
        m_run.RandomFilled();
    });
}

void TLife::GitterAnAusClick() {
    toolkit::guarded([this] {
        QAction* item = MenuItem("GitterAnAus");
        m_gridLinesOn = !m_gridLinesOn;
        item->setText(m_gridLinesOn ? QStringLiteral("&Gitter aus") : QStringLiteral("&Gitter an"));
        setImage(item, m_gridLinesOn ? 16 : 12);
        m_ausgabe->setVertLines(m_gridLinesOn);
        m_ausgabe->setHorzLines(m_gridLinesOn);
    });
}

void TLife::ParameterClick() {
    runCommand([this] {
        if (m_parameterDialog) parameterDialog()->exec();
        UpdateCaption();
        if (Settings().PW) CentreParallelView();
    });
}

void TLife::RegelEingebenClick() {
    runCommand([this] {
        if (!m_parameterDialog) return;
        TRegelEingabe dialog(*parameterDialog(), this);
        dialog.exec();
    });
}

void TLife::StartClick() {
    runCommand([this] {
        m_undo->BeginRun();
        m_run.StartClick(Settings());
    });
}

void TLife::SchnelllaufClick() {
    runCommand([this] {
        m_undo->BeginRun();
        m_run.SchnelllaufClick(Settings());
    });
}

void TLife::RegelnClick() {
    toolkit::guarded([this] {
        if (QDialog* box = m_regelnBox ? m_regelnBox() : nullptr) box->exec();
    });
}

void TLife::InfoClick() {
    toolkit::guarded([this] {
        if (QDialog* box = m_infoBox ? m_infoBox() : nullptr) box->exec();
    });
}

void TLife::BackClick() {
    runCommand([this] { m_run.BackClick(); });
}

void TLife::VorwaertsClick() {
    runCommand([this] { m_run.VorwaertsClick(); });
}

void TLife::EinzelschrittClick() {
    runCommand([this] {
        m_undo->BeginSingleStep();
        m_run.EinzelschrittClick(Settings());
    });
}

// A pattern being read may show a box whose loop lets ticks through; the run waits until the
// field is whole again.
void TLife::LifeBewegungTimer() {
    if (m_patterns->ReadingPattern()) return;
    runCommand([this] { runTicks(); }, Presentation::Paced);
}

// A tick of a run at full speed goes on computing generations for a slice of time short enough
// to keep the window answering at once, and hands back to the event loop when a frame is due.
void TLife::runTicks() {
    QElapsedTimer slice;
    slice.start();
    for (int generations = 1;; ++generations) {
        m_run.LifeBewegungTimer(Settings());
        if (!m_run.Running() || !m_run.FullSpeed()) return;
        if (generations % kGenerationsPerLook != 0) continue;
        if (m_presenter->FrameDue() || slice.elapsed() >= kFullSpeedSliceMs) return;
    }
}

}  // namespace life
