// TLife: creation, controls, layout, linking and the window's own events.
#include "mainwindow/life_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <chrono>
#include <utility>

#include "core/caption.h"
#include "core/field_editing.h"
#include "mainwindow/analysis_wiring.h"
#include "mainwindow/generation_jump.h"
#include "mainwindow/life_status_bar.h"
#include "mainwindow/parameter_host_adapter.h"
#include "mainwindow/paste_preview.h"
#include "mainwindow/pattern_host_adapter.h"
#include "mainwindow/run_export.h"
#include "mainwindow/selection_editor.h"
#include "mainwindow/undo_wiring.h"
#include "mainwindow/view_zoom.h"
#include "patterns/pattern_commands.h"
#include "patterns/pattern_view.h"
#include "settings/parameter_dialog.h"
#include "settings/parameter_settings.h"
#include "settings/settings_places.h"
#include "toolkit/guard.h"
#include "toolkit/message_box.h"
#include "toolkit/qt_colors.h"

namespace life {

namespace {

constexpr int kClientWidth = 852;
constexpr int kClientHeight = 582;
constexpr int kGridMarginWidth = 52;   // outer margin 60 less the frame's 8
constexpr int kGridMarginHeight = 48;  // outer margin 100 less the frame's 52
constexpr int kMinClientWidth = 512;   // outer 520
constexpr int kMinClientHeight = 148;  // outer 200

QFont fontOfHeight(int pixels, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int pixels, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(fontOfHeight(pixels, true));
    label->setTextFormat(Qt::PlainText);
    label->move(at);
    label->adjustSize();
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, QPoint at) {
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setFont(fontOfHeight(10, true));
    edit->setGeometry(at.x(), at.y(), 33, 21);
    return edit;
}

}  // namespace

TLife::TLife(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Life"));
    ShowTitle(m_title);
    setFont(fontOfHeight(10, false));
    createControls();
    createMenu();
    createHosts();
    m_parameterHost->SetWindowColor(kCreationSettings.LifeColor);
    m_patterns = std::make_unique<PatternFileCommands>(this, *m_patternHost);
    wirePatternCommands();
    createStatusBar();
    setAcceptDrops(true);  // pattern files dropped on the window open
    FormCreate();
    resize(kClientWidth,
           kClientHeight + menuBar()->sizeHint().height() + m_statusBar->sizeHint().height());
}

// The controls outlive this object's own members (Qt deletes them with the window): they must
// not call back into it while they go.
TLife::~TLife() {
    m_lifeBewegung->stop();
    for (QObject* control : previewedControls()) control->removeEventFilter(this);
}

std::vector<QObject*> TLife::previewedControls() const {
    return {m_ausgabe, m_ausgabe->viewport(), m_editX, m_editY, centralWidget()};
}

void TLife::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setAutoFillBackground(true);
    client->setMinimumSize(kMinClientWidth, kMinClientHeight);
    client->resize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    m_ausgabe = new toolkit::DrawGrid(client);
    m_ausgabe->setObjectName(QStringLiteral("Ausgabe"));
    m_ausgabe->setGeometry(8, 8, 800, 534);
    m_ausgabe->setColCount(kFieldSize);
    m_ausgabe->setRowCount(kFieldSize);
    m_ausgabe->setFixedCols(0);
    m_ausgabe->setFixedRows(0);
    m_ausgabe->setDefaultColWidth(kCreationSettings.GBreite);
    m_ausgabe->setDefaultRowHeight(kCreationSettings.GBreite);
    m_ausgabe->setDefaultDrawing(false);
    m_ausgabe->setRangeSelect(true);
    m_ausgabe->viewport()->setCursor(Qt::PointingHandCursor);

    m_labelA = makeLabel(client, "LabelA", QStringLiteral("Startgeneration"), 13, {86, 550});
    // Sized once for the longest status text, so a tick only sets the text: measuring the
    // label anew at every tick cost a third of the window's share of it.
    m_labelA->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_labelA->resize(m_labelA->fontMetrics().size(
        0, QStringLiteral("Nach der 99999-ten Generation ozzilierend mit der 99999-ten "
                          "Generation! \n160000 Lebewesen !")));
    m_labelX = makeLabel(client, "LabelX", QStringLiteral("x"), 16, {16, 546});
    m_editX = makeEdit(client, "EditX", {28, 548});
    m_labelY = makeLabel(client, "LabelY", QStringLiteral("y"), 16, {824, 0});
    m_editY = makeEdit(client, "EditY", {812, 27});
    wireGrid();

    m_lifeBewegung = new QTimer(this);
    m_lifeBewegung->setObjectName(QStringLiteral("LifeBewegung"));
    m_lifeBewegung->setTimerType(Qt::PreciseTimer);
    m_lifeBewegung->setInterval(kCreationSettings.Verz);
    connect(m_lifeBewegung, &QTimer::timeout, this, [this] { LifeBewegungTimer(); });

    // The key preview: the window sees key presses in any of its controls first.
    for (QObject* control : previewedControls()) control->installEventFilter(this);
    m_ausgabe->setFocus();
}

void TLife::wireGrid() {
    m_presenter =
        std::make_unique<FieldPresenter>(*m_ausgabe, *m_labelA, m_world, m_run,
                                         [this]() -> const SharedSettings& { return Settings(); });
    m_mouse = std::make_unique<MouseEditor>(*m_ausgabe, m_world, editHooks());
    m_zoom = std::make_unique<ViewZoom>(*m_ausgabe, m_world,
                                        [this](int width) { keepCellWidth(width); });
    m_ausgabe->onTopLeftChanged([this] { AusgabeTopLeftChanged(); });
    wireEditRooms();
}

// Each hand edit is one undo step, shown at once.
EditHooks TLife::editHooks() {
    EditHooks hooks;
    hooks.beginStep = [this] { m_undo->BeginHandEdit(); };
    hooks.editDone = [this] {
        m_undo->SettleStep();
        m_undo->MirrorItems();
    };
    hooks.present = [this] { PresentNow(); };
    return hooks;
}

void TLife::createHosts() {
    auto settings = [this]() -> const SharedSettings& { return Settings(); };
    m_parameterHost = std::make_unique<ParameterHostAdapter>(
        ParameterHostAdapter::Parts{.run = m_run,
                                    .grid = *m_ausgabe,
                                    .presenter = *m_presenter,
                                    .client = *centralWidget(),
                                    .settings = settings,
                                    .mirrorRunState = [this] { MirrorRunState(); },
                                    .updateCaption = [this] { UpdateCaption(); }});
    m_patternHost = std::make_unique<PatternHostAdapter>(PatternHostAdapter::Parts{
        .world = m_world,
        .grid = *m_ausgabe,
        .presenter = *m_presenter,
        .undo = *m_undo,
        .run = m_run,
        .title = m_title,
        .settings = settings,
        .adoptRule = [this](const Rule& rule) { adoptPatternRule(rule); },
        .showTitle = [this](const PatternTitle& title) { ShowTitle(title); }});
}

void TLife::FormCreate() {
    m_random.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    m_gridLinesOn = true;
    m_run.SetBackgroundColor(kCreationSettings.HFarben);
    m_run.SetCellColor(kCreationSettings.PFarben);
    m_mouse->ForgetLastCell();
    ClearWorld(m_world);
    m_closing = false;
    MirrorRunState();
    PresentNow();
}

void TLife::LinkWindows(ParameterDialogSource parameterDialog, BoxSource regelnBox,
                        BoxSource infoBox) {
    m_parameterDialog = std::move(parameterDialog);
    m_dialogSettingsInUse = false;
    m_regelnBox = std::move(regelnBox);
    m_infoBox = std::move(infoBox);
}

void TLife::LinkWindows(TParameterDialog* parameterDialog, BoxSource regelnBox, BoxSource infoBox) {
    LinkWindows(parameterDialog
                    ? ParameterDialogSource([parameterDialog] { return parameterDialog; })
                    : ParameterDialogSource(),
                std::move(regelnBox), std::move(infoBox));
    if (!parameterDialog) UseSettings(nullptr);
    this->parameterDialog();
}

void TLife::LinkStartSettings(ParameterSettings* settings) {
    m_startSettings = settings;
    if (!m_dialogSettingsInUse) UseSettings(settings ? &settings->Settings() : nullptr);
}

// The first use builds the dialog; from then on the window reads the dialog's settings.
TParameterDialog* TLife::parameterDialog() {
    TParameterDialog* dialog = m_parameterDialog ? m_parameterDialog() : nullptr;
    if (dialog && !m_dialogSettingsInUse) ParameterDialogBuilt(*dialog);
    return dialog;
}

void TLife::ParameterDialogBuilt(TParameterDialog& dialog) {
    m_dialogSettingsInUse = true;
    UseSettings(&dialog.Settings());
}

// The first show or activation, whichever comes first, loads the settings. The loading shows
// boxes; they open once the event itself has been handled and the window is on the screen.
bool TLife::event(QEvent* event) {
    const bool firstAppearance =
        (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) && !m_activated;
    if (firstAppearance) {
        m_activated = true;
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        QTimer::singleShot(0, this, [this] { toolkit::guarded([this] { FormActivate(); }); });
    }
    return QMainWindow::event(event);
}

// The file named on the command line opens also when the loading stopped at a damaged setting,
// after its box.
void TLife::FormActivate() {
    const std::string startFile = std::exchange(m_startFile, std::string());
    if (m_parameterDialog)
        toolkit::guarded([this] {
            LoadRecentFiles();
            if (m_startSettings && !m_dialogSettingsInUse)
                m_startSettings->LoadSettings(SettingsFoldersInUse());
            else
                parameterDialog()->LoadSettings(SettingsFoldersInUse());
        });
    if (!startFile.empty()) OpenPatternFile(startFile);
}

SettingsFolders TLife::SettingsFoldersInUse() {
    return settingsPlacesNow(QCoreApplication::applicationDirPath().toStdString()).storeFolders();
}

bool TLife::eventFilter(QObject* watched, QEvent* event) {
    if (editRoomsTake(watched, event)) return true;
    if (event->type() == QEvent::KeyPress && m_run.KeyPreview()) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool handled = false;
        toolkit::guarded([&] { handled = FormKeyDown(key->key(), key->modifiers()); });
        if (handled) return true;
    }
    if (watched == m_ausgabe->viewport()) m_mouse->beginLeftEdit(event);
    if (event->type() == QEvent::KeyPress && watched == m_ausgabe) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool handled = false;
        toolkit::guarded([&] { handled = m_zoom->AusgabeScrollKey(key->key(), key->modifiers()); });
        if (handled) return true;
    }
    if (event->type() == QEvent::Wheel && watched == m_ausgabe->viewport()) {
        bool handled = false;
        toolkit::guarded([&] { handled = m_zoom->WheelZooms(*static_cast<QWheelEvent*>(event)); });
        if (handled) return true;
    }
    if (event->type() == QEvent::Resize && watched == centralWidget())
        toolkit::guarded([this] { FormResize(); });
    return QMainWindow::eventFilter(watched, event);
}

// A floating paste and the selection see the grid's mouse events and the window's keys first
// (Esc drops the paste or the selection before it asks about the run).
bool TLife::editRoomsTake(QObject* watched, QEvent* event) {
    if (watched == m_ausgabe->viewport() &&
        (m_paste->viewportEvent(event) || m_selection->viewportEvent(event)))
        return true;
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    bool taken = false;
    toolkit::guarded([&] {
        taken = m_paste->keyPressed(key->key(), key->modifiers()) ||
                m_selection->keyPressed(key->key(), key->modifiers());
    });
    return taken;
}

bool TLife::FormKeyDown(int key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Escape) return false;
    QuitClick();
    return true;
}

void TLife::FormResize() {
    if (m_closing) return;
    const QSize client = centralWidget()->size();
    const int gridWidth = std::max(client.width(), kMinClientWidth) - kGridMarginWidth;
    const int gridHeight = std::max(client.height(), kMinClientHeight) - kGridMarginHeight;
    m_ausgabe->resize(gridWidth, gridHeight);
    if (Settings().PW) CentreParallelView();
    m_labelY->move(gridWidth + 24, m_labelY->y());
    m_editY->move(gridWidth + 12, m_editY->y());
    m_labelX->move(m_labelX->x(), gridHeight + 14);
    m_editX->move(m_editX->x(), gridHeight + 14);
    m_labelA->move(m_labelA->x(), gridHeight + 12);
}

// The parallel world's seam stands in the middle across, the field's centre row in the middle
// down: the view is centred as on a pattern of no width and one row there, counted in cells of
// the width setting.
void TLife::CentreParallelView() {
    const int width = Settings().cellWidth();
    const ViewPosition view =
        viewCentredOn({kParallelWorldSplit, kFieldCentreRow}, 0, 1,
                      ViewMetrics{m_ausgabe->width(), m_ausgabe->height(), width, width});
    m_ausgabe->setLeftCol(view.leftCol);
    m_ausgabe->setTopRow(view.topRow);
}

void TLife::AusgabeTopLeftChanged() {
    m_editX->setText(QString::number(m_ausgabe->leftCol()));
    m_editY->setText(QString::number(m_ausgabe->topRow()));
}

void TLife::closeEvent(QCloseEvent* event) {
    event->ignore();
    toolkit::guarded([&] { FormCloseQuery(event); });
}

// The window closes only when both questions are answered and the settings are saved (or the
// user chose to end without them). A window that stays open goes on laying itself out.
void TLife::FormCloseQuery(QCloseEvent* event) {
    if (!toolkit::askYesNo(QStringLiteral("Willst du dein Life beenden?"), this)) return;
    toolkit::showWarning(QStringLiteral("Du hauchst dein Life aus!"), this);
    m_closing = true;
    const bool mayClose =
        !m_parameterDialog || parameterDialog()->SaveAtClosing(SettingsFoldersInUse());
    if (!mayClose) {
        m_closing = false;
        return;
    }
    m_lifeBewegung->stop();
    event->accept();
}

void TLife::UpdateCaption() {
    ShowTitle(rebuilt(m_title));
}

void TLife::ShowTitle(const PatternTitle& title) {
    m_title = title;
    setWindowTitle(QString::fromStdString(titleText(m_title, Settings())));
}

void TLife::PresentNow() {
    m_presenter->PresentNow();
}

}  // namespace life
