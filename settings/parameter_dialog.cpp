#include "settings/parameter_dialog.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <functional>

#include "core/rule_text.h"
#include "settings/colour_entries.h"
#include "settings/parameter_host.h"
#include "settings/parameter_settings.h"
#include "toolkit/checked.h"
#include "toolkit/controls.h"
#include "toolkit/draw_grid.h"
#include "toolkit/guard.h"
#include "toolkit/icon_on_first_use.h"
#include "toolkit/message_box.h"

namespace life {

namespace {

constexpr QRgb kYellow = 0xFFFFFF00;

// A label that reports a click with the left button.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            toolkit::guarded([&] {
                if (onClick) onClick();
            });
    }
};

// Where the family is not installed, a condensed face stands in: it comes closest to the
// width the layout was made for.
QFont fontOf(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    if (!QFontInfo(font).exactMatch()) font.setStretch(QFont::Condensed);
    return font;
}

// Labels grow with their text as far as it needs, keeping the edge their alignment names.
void fitText(QLabel& label) {
    const int needed = label.sizeHint().width();
    QRect box = label.geometry();
    if (needed <= box.width()) return;
    const int extra = needed - box.width();
    if (label.alignment() & Qt::AlignRight)
        box.setLeft(box.left() - extra);
    else if (label.alignment() & Qt::AlignHCenter)
        box.adjust(-extra / 2, 0, extra - extra / 2, 0);
    else
        box.setRight(box.right() + extra);
    label.setGeometry(box);
}

// The colours of enabled controls only, so that disabled ones still look disabled.
void setEnabledColor(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
}

void setTextColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        setEnabledColor(palette, role, color);
    widget.setPalette(palette);
}

// The heading over the rules grid names the rule type.
QString headingOf(int regelart) {
    return regelart == 0 ? QStringLiteral("Orlimb - Regeln")
                         : QStringLiteral("Anti - Orlimb - Regeln");
}

// A number field emptied by the user gets its value at creation back at once.
void refillEmpty(toolkit::SpinEdit& field, int value) {
    if (field.Text().isEmpty()) field.SetText(QString::number(value));
}

void setListColors(toolkit::SortedComboBox& list, std::optional<Color> background,
                   std::optional<Color> text) {
    QPalette palette = list.widget().palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        if (background) setEnabledColor(palette, role, toolkit::toQColor(*background));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        if (text) setEnabledColor(palette, role, toolkit::toQColor(*text));
    list.widget().setPalette(palette);
}

}  // namespace

TParameterDialog::TParameterDialog(ParameterDialogHost& host, QWidget* parent)
    : TParameterDialog(host, nullptr, parent) {}

TParameterDialog::TParameterDialog(ParameterDialogHost& host, ParameterSettings& loaded,
                                   QWidget* parent)
    : TParameterDialog(host, &loaded, parent) {}

// What a record holds is set before the handlers are wired, so no cascade runs.
TParameterDialog::TParameterDialog(ParameterDialogHost& host, ParameterSettings* loaded,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_host(host) {
    setObjectName(QStringLiteral("ParameterDialog"));
    setWindowTitle(QStringLiteral("Parameter"));
    setModal(true);
    setFixedSize(581, 311);
    setFont(fontOf(QStringLiteral("MS Sans Serif"), 11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(palette);
    setAutoFillBackground(true);
    createControls();
    if (loaded) adoptValues(*loaded);
    wireHandlers();
    syncSettings();
    if (loaded) adoptShown(*loaded);
}

void TParameterDialog::adoptValues(ParameterSettings& loaded) {
    const SharedSettings& values = loaded.Settings();
    m_maxGeneration->SetValue(values.MaxGeneration);
    m_verz->SetValue(values.Verz);
    m_gBreite->SetValue(values.GBreite);
    m_hFarben->SetSelected(values.HFarben);
    m_pFarben->SetSelected(values.PFarben);
    m_lifeColor->SetSelected(values.LifeColor);
    m_automatisch->SetChecked(values.Automatisch);
    m_einzeln->SetChecked(values.Einzeln);
    m_pw->SetChecked(values.PW);
    m_regelart->SetItemIndex(values.Regelart);
    m_settings.rule = values.rule;
    m_store = loaded.takeStore();
}

void TParameterDialog::adoptShown(const ParameterSettings& loaded) {
    const ParameterSettings::Shown& shown = loaded.shown();
    if (shown.rulesSelectionRemoved) m_regeln->removeSelection();
    m_ueberschrift->setText(headingOf(m_regelart->ItemIndex()));
    if (shown.ruleText) showRule(*shown.ruleText);
    if (shown.listBackground) showListBackground(*shown.listBackground);
    if (shown.listText) showListText(*shown.listText);
    enableRuleChoice(!m_pw->Checked());
    const struct {
        toolkit::SortedComboBox& list;
        const std::optional<std::vector<std::string>>& entries;
    } lists[] = {{*m_versionen, shown.versionen}, {*m_antiVersionen, shown.antiVersionen}};
    for (const auto& entry : lists) {
        if (!entry.entries) continue;
        entry.list.SetItems(*entry.entries);
        entry.list.SetItemIndex(0);
    }
    if (shown.selectedRule)
        SelectRuleEntry(m_regelart->ItemIndex() == 0 ? *m_versionen : *m_antiVersionen,
                        *shown.selectedRule);
}

TParameterDialog::~TParameterDialog() = default;

// ------------------------------------------------------------------ controls

void TParameterDialog::createControls() {
    createRulesGrid();
    createListsAndColours();
    createNumberFields();
    createButtons();
}

namespace {

QLabel* staticText(QWidget* parent, const char* name, const QString& text, QRect geometry,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    fitText(*label);
    return label;
}

}  // namespace

void TParameterDialog::createRulesGrid() {
    m_ueberschrift = staticText(this, "Ueberschrift", QStringLiteral("Orlimb - Regeln"),
                                QRect(16, 17, 213, 17), Qt::AlignCenter);
    setTextColor(*m_ueberschrift, QColor::fromRgb(kYellow));

    m_regeln = new toolkit::DrawGrid(this);
    m_regeln->setObjectName(QStringLiteral("Regeln"));
    m_regeln->setGeometry(16, 40, 213, 66);
    m_regeln->setColCount(10);
    m_regeln->setRowCount(3);
    m_regeln->setFixedCols(1);
    m_regeln->setFixedRows(1);
    m_regeln->setDefaultColWidth(20);
    m_regeln->setDefaultRowHeight(20);
    m_regeln->setScrollBarsShown(false);
    m_regeln->setDefaultDrawing(true);
    m_regeln->setToolTip(QStringLiteral("Regeln definieren"));
    m_regeln->setCursor(Qt::PointingHandCursor);

    auto* labelV = new ClickLabel(QStringLiteral("Version  3 / 23"), this);
    labelV->setObjectName(QStringLiteral("LabelV"));
    labelV->setGeometry(16, 124, 89, 16);
    labelV->setFont(fontOf(QStringLiteral("Arial"), 13));
    labelV->setToolTip(QStringLiteral("geboren werden / überleben"));
    labelV->setCursor(Qt::PointingHandCursor);
    setTextColor(*labelV, QColor::fromRgb(kYellow));
    labelV->onClick = [this] { LabelVClick(); };
    fitText(*labelV);
    m_labelV = labelV;

    m_regelart = std::make_unique<toolkit::RadioGroup>(
        QStringLiteral("Regelart"), QStringList{QStringLiteral("normal"), QStringLiteral("anti")},
        this);
    QWidget& regelart = m_regelart->widget();
    regelart.setObjectName(QStringLiteral("Regelart"));
    regelart.setGeometry(254, 33, 89, 73);
    regelart.setToolTip(QStringLiteral("Regelart festlegen"));
    setTextColor(regelart, QColor::fromRgb(kYellow));
    m_regelart->SetItemIndex(0);
}

void TParameterDialog::createListsAndColours() {
    const QColor yellow = QColor::fromRgb(kYellow);
    setTextColor(*staticText(this, "LabelLife", QStringLiteral("Life - Versionen"),
                             QRect(370, 17, 200, 17), Qt::AlignCenter),
                 yellow);
    setTextColor(*staticText(this, "LabelAnti", QStringLiteral("Anti - Life - Versionen"),
                             QRect(370, 73, 200, 17), Qt::AlignCenter),
                 yellow);
    auto makeList = [this](const char* name, int top, const char* hint) {
        auto list = std::make_unique<toolkit::SortedComboBox>(this);
        list->widget().setObjectName(QString::fromLatin1(name));
        list->widget().setGeometry(370, top, 200, 21);
        list->widget().setToolTip(QString::fromUtf8(hint));
        setListColors(*list, kCreationSettings.HFarben, kCreationSettings.PFarben);
        return list;
    };
    m_versionen = makeList("Versionen", 40, "Life-Versionen");
    m_antiVersionen = makeList("AntiVersionen", 96, "Anti-Life-Versionen");

    const QFont arial = fontOf(QStringLiteral("Arial"), 11);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const struct {
        const char* name;
        const char* text;
        QRect geometry;
        Qt::Alignment alignment;
    } colourLabels[] = {
        {"LabelHF", "Normal-Hintergrund", QRect(162, 162, 109, 14), right},
        {"LabelZF", "Normal-Pixel", QRect(200, 200, 69, 14), right},
        {"Label1", "Life - Hintergrund", QRect(175, 238, 97, 14), Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const auto& entry : colourLabels) {
        QLabel* label = staticText(this, entry.name, QString::fromUtf8(entry.text), entry.geometry,
                                   entry.alignment);
        label->setFont(arial);
        fitText(*label);
    }

    auto makeColorBox = [this](const char* name, QRect geometry, const char* hint,
                               std::vector<toolkit::ColorEntry> entries, bool custom,
                               Color initial) {
        auto box = std::make_unique<toolkit::ColorBox>(std::move(entries), custom, this);
        box->widget().setObjectName(QString::fromLatin1(name));
        box->widget().setGeometry(geometry);
        box->widget().setToolTip(QString::fromUtf8(hint));
        box->SetSelected(initial);
        return box;
    };
    m_hFarben = makeColorBox("HFarben", QRect(275, 158, 182, 22), "Hintergrund",
                             standardColorEntries(), false, kCreationSettings.HFarben);
    m_pFarben = makeColorBox("PFarben", QRect(275, 197, 182, 22), "Lebewesen",
                             standardColorEntries(), false, kCreationSettings.PFarben);
    m_lifeColor = makeColorBox("LifeColor", QRect(275, 232, 183, 22), "Life-Hintergrund",
                               windowColorEntries(), true, kCreationSettings.LifeColor);

    auto makeCheckBox = [this](const char* name, const char* caption, QRect geometry,
                               const char* hint) {
        auto box = std::make_unique<toolkit::CheckBox>(QString::fromUtf8(caption), this);
        box->widget().setObjectName(QString::fromLatin1(name));
        box->widget().setGeometry(geometry);
        box->widget().setToolTip(QString::fromUtf8(hint));
        return box;
    };
    m_pw = makeCheckBox("PW", "Parallelwelt", QRect(480, 156, 93, 25),
                        "der linke Lebensraum ist normal, der rechte die Antiwelt");
    setTextColor(m_pw->widget(), yellow);
    m_automatisch =
        makeCheckBox("Automatisch", "automatisch", QRect(480, 199, 97, 17), "hält nicht an");
    m_einzeln =
        makeCheckBox("Einzeln", "Einzelschritt", QRect(480, 235, 97, 18), "Einzelschrittmodus");
}

void TParameterDialog::createNumberFields() {
    staticText(this, "Verzoegerung", QStringLiteral("Verzögerung"), QRect(15, 162, 75, 17));
    staticText(this, "Generationen", QStringLiteral("Generationen"), QRect(7, 200, 80, 17));
    staticText(this, "LabelGitterBreite", QStringLiteral("Gitterbreite"), QRect(18, 238, 67, 17));
    auto makeField = [this](const char* name, int top, int height, int minimum, int maximum,
                            int step, int length, int initial, const char* hint) {
        auto field = std::make_unique<toolkit::SpinEdit>(minimum, maximum, step, length, this);
        field->widget().setObjectName(QString::fromLatin1(name));
        field->widget().setGeometry(91, top, 62, height);
        field->widget().setToolTip(QString::fromUtf8(hint));
        field->SetValue(initial);
        return field;
    };
    const SharedSettings& initial = kCreationSettings;
    m_verz = makeField("Verz", 160, 22, kMinDelay, kMaxDelay, 20, 4, initial.Verz, "Wartezeit");
    m_maxGeneration = makeField("MaxGeneration", 197, 22, kMinGenerations, kMaxGenerations, 20, 5,
                                initial.MaxGeneration, "Anzahl der Generationen festlegen");
    m_gBreite = makeField("GBreite", 233, 22, kMinCellWidth, kMaxCellWidth, 1, 2, initial.GBreite,
                          "Zellenbreite");
}

void TParameterDialog::createButtons() {
    auto makeButton = [this](const char* name, const char* caption, int left,
                             QStyle::StandardPixmap picture, const char* hint) {
        // The style's pictures are decoded from files: only once the dialog shows them.
        auto* button = new QPushButton(toolkit::iconOnFirstUse([picture] {
                                           return QApplication::style()->standardIcon(picture);
                                       }),
                                       QString::fromUtf8(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, 272, 90, 25);
        button->setToolTip(QString::fromUtf8(hint));
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    m_buttonClose = makeButton("ButtonClose", "Schließen", 139, QStyle::SP_DialogCloseButton,
                               "Einstellungen verwerfen und close");
    m_abbruch = makeButton("Abbruch", "Abbruch", 254, QStyle::SP_DialogCancelButton,
                           "Einstellungen verwerfen");
    m_buttonReset =
        makeButton("ButtonReset", "Reset", 370, QStyle::SP_BrowserReload, "Kemmos Einstellungen");
    m_buttonOk = makeButton("ButtonOk", "OK", 480, QStyle::SP_DialogOkButton,
                            "Einstellungen übernehmen und close");
    m_buttonOk->setDefault(true);
}

void TParameterDialog::wireHandlers() {
    m_regeln->onDrawCell([this](QPainter& painter, int col, int row, const QRect& rect) {
        RegelnDrawCell(painter, col, row, rect);
    });
    m_regeln->onSelectCell([this](int col, int row) {
        RegelnSelectCell(col, row);
        return true;
    });
    const auto sync = [this] { syncSettings(); };
    for (toolkit::Callback* valueChanged :
         {&m_regelart->valueChanged, &m_pw->valueChanged, &m_automatisch->valueChanged,
          &m_einzeln->valueChanged, &m_verz->valueChanged, &m_maxGeneration->valueChanged,
          &m_gBreite->valueChanged, &m_hFarben->valueChanged, &m_pFarben->valueChanged,
          &m_lifeColor->valueChanged})
        *valueChanged = sync;
    m_regelart->onClick = [this] { RegelartClick(); };
    m_pw->onClick = [this] { PWClick(); };
    m_versionen->onChange = [this] { VersionenChange(m_versionen.get()); };
    m_antiVersionen->onChange = [this] { VersionenChange(m_antiVersionen.get()); };
    m_hFarben->onSelect = [this] { HFarbenSelect(); };
    m_pFarben->onSelect = [this] { PFarbenSelect(); };
    m_lifeColor->onSelect = [this] { LifeColorSelect(); };
    m_verz->onChange = [this] { VerzChange(); };
    m_maxGeneration->onChange = [this] { MaxGenerationChange(); };
    m_gBreite->onChange = [this] { GBreiteChange(); };
    connect(m_buttonClose, &QPushButton::clicked, this,
            [this] { toolkit::guarded([this] { ButtonCloseClick(); }); });
    connect(m_abbruch, &QPushButton::clicked, this,
            [this] { toolkit::guarded([this] { AbbruchClick(); }); });
    connect(m_buttonReset, &QPushButton::clicked, this,
            [this] { toolkit::guarded([this] { ButtonResetClick(); }); });
    connect(m_buttonOk, &QPushButton::clicked, this,
            [this] { toolkit::guarded([this] { ButtonOkClick(); }); });
}

void TParameterDialog::syncSettings() {
    m_settings.Verz = m_verz->Value();
    m_settings.MaxGeneration = m_maxGeneration->Value();
    m_settings.GBreite = m_gBreite->Value();
    m_settings.Einzeln = m_einzeln->Checked();
    m_settings.Automatisch = m_automatisch->Checked();
    m_settings.PW = m_pw->Checked();
    m_settings.Regelart = m_regelart->ItemIndex();
    m_settings.HFarben = m_hFarben->Selected();
    m_settings.PFarben = m_pFarben->Selected();
    m_settings.LifeColor = m_lifeColor->Selected();
}

// ------------------------------------------------------------------ window events

void TParameterDialog::reject() {}

void TParameterDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TParameterDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    toolkit::guarded([this] { FormActivate(); });
}

// ------------------------------------------------------------------ the rule

// A rule beyond the flags shows its notation wherever the flags' rule shows its own text.
std::string TParameterDialog::FormatRule() const {
    return ruleText(m_settings.rule);
}

void TParameterDialog::ParseRule(std::string_view text) {
    parseRuleEntry(m_settings.rule, text);
}

void TParameterDialog::RotateRule() {
    life::RotateRule(m_settings.rule);
}

void TParameterDialog::ShowRuleText() {
    showRule(FormatRule());
}

void TParameterDialog::showRule(const std::string& text) {
    m_labelV->setText(QStringLiteral("Version ") + QString::fromStdString(text));
    fitText(*m_labelV);
}

void TParameterDialog::SelectRuleEntry(toolkit::SortedComboBox& list, const std::string& text) {
    const auto& items = list.Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) list.SetItemIndex(static_cast<int>(i));
}

// The grid shows the counts a rule beyond the flags meets, and cannot change them.
void TParameterDialog::repaintRules() {
    m_regeln->setEnabled(!m_settings.rule.arrangements);
    m_regeln->markViewStale();
}

QWidget* TParameterDialog::boxParent() {
    return isVisible() ? this : nullptr;
}

void TParameterDialog::RegelnDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::SolidPattern);
    QFont headingFont(QStringLiteral("Times New Roman"), 10);
    headingFont.setBold(true);
    const QRect textBox(rect.left() + 6, rect.top() + 4, rect.width(), rect.height());
    auto write = [&](const QString& text, const QColor& color) {
        painter.setFont(headingFont);
        painter.setPen(color);
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, text);
    };
    const QColor green(0, 0x80, 0);
    if (col == 0 && row == 0) {
        painter.fillRect(rect, Qt::black);
    } else if (row == 0) {
        painter.fillRect(rect, QColor(0, 0, 0xFF));
        write(QString(QChar(static_cast<char16_t>(col + 47))), QColor::fromRgb(kYellow));
    } else if (col == 0) {
        painter.fillRect(rect, Qt::white);
        if (row == 1) write(QStringLiteral("G"), green);
        if (row == 2) write(QStringLiteral("Ü"), QColor(0xFF, 0, 0));
    } else {
        toolkit::checkRange(col, 1, kMaxCount + 1);
        const auto index = static_cast<size_t>(col - 1);
        if (row == 1 && m_settings.rule.BirthFlags[index] == 1) painter.fillRect(rect, green);
        if (row == 2 && m_settings.rule.DeathFlags[index] == 0) painter.fillRect(rect, green);
    }
}

void TParameterDialog::RegelnSelectCell(int col, int row) {
    if (col >= 1 && col <= kMaxCount + 1 && !m_settings.rule.arrangements) {
        const auto index = static_cast<size_t>(col - 1);
        if (row == 1) m_settings.rule.BirthFlags[index] = 1 - m_settings.rule.BirthFlags[index];
        if (row == 2) m_settings.rule.DeathFlags[index] = 1 - m_settings.rule.DeathFlags[index];
    }
    repaintRules();
    ShowRuleText();
}

// ------------------------------------------------------------------ handlers

void TParameterDialog::RegelartClick() {
    m_regeln->removeSelection();
    RotateRule();
    repaintRules();
    m_ueberschrift->setText(headingOf(m_regelart->ItemIndex()));
    ShowRuleText();
    HFarbenSelect();
    PFarbenSelect();
    m_host.PresentNow();
}

void TParameterDialog::PWClick() {
    const bool parallel = m_pw->Checked();
    if (parallel) m_regelart->SetItemIndex(0);
    enableRuleChoice(!parallel);
    m_host.PresentNow();
}

void TParameterDialog::enableRuleChoice(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             &m_regelart->widget(), m_labelV, &m_versionen->widget(), &m_antiVersionen->widget()})
        control->setEnabled(enabled);
}

void TParameterDialog::VersionenChange(toolkit::SortedComboBox* sender) {
    m_regelart->SetItemIndex(sender == m_versionen.get() ? 0 : 1);
    ParseRule(sender->SelectedText());
    repaintRules();
    ShowRuleText();
}

void TParameterDialog::LabelVClick() {
    const std::string text = FormatRule();
    toolkit::SortedComboBox& list = m_regelart->ItemIndex() == 0 ? *m_versionen : *m_antiVersionen;
    for (const std::string& entry : list.Items()) {
        if (entry == text) {
            toolkit::showErrorBox(QStringLiteral("Diese Regel ist schon vorhanden!"), boxParent());
            return;
        }
    }
    const int index = list.Add(text);
    // The opening snapshot keeps pointing at the entry that was selected, not at its old place.
    int32_t& saved =
        &list == m_versionen.get() ? m_openingSnapshot.versionen : m_openingSnapshot.antiVersionen;
    if (saved >= index) saved = toolkit::checkedAdd(saved, 1);
}

void TParameterDialog::HFarbenSelect() {
    const Color color = m_hFarben->Selected();
    m_host.SetBackgroundColor(color);
    showListBackground(color);
}

void TParameterDialog::showListBackground(Color color) {
    setListColors(*m_versionen, color, std::nullopt);
    setListColors(*m_antiVersionen, InvertColor(color), std::nullopt);
}

void TParameterDialog::PFarbenSelect() {
    const Color color = m_pFarben->Selected();
    m_host.SetCellColor(color);
    showListText(color);
}

void TParameterDialog::showListText(Color color) {
    setListColors(*m_versionen, std::nullopt, color);
    setListColors(*m_antiVersionen, std::nullopt, InvertColor(color));
}

void TParameterDialog::LifeColorSelect() {
    m_host.SetWindowColor(m_lifeColor->Selected());
}

void TParameterDialog::applyWindowColorOfLifeColor() {
    LifeColorSelect();
}

void TParameterDialog::VerzChange() {
    refillEmpty(*m_verz, kCreationSettings.Verz);
    m_host.SetTimerInterval(m_settings.delay());
}

void TParameterDialog::MaxGenerationChange() {
    refillEmpty(*m_maxGeneration, kCreationSettings.MaxGeneration);
}

void TParameterDialog::GBreiteChange() {
    refillEmpty(*m_gBreite, kCreationSettings.GBreite);
}

void TParameterDialog::FormActivate() {
    Snapshot& saved = m_openingSnapshot;
    saved.birthFlags = m_settings.rule.BirthFlags;
    saved.deathFlags = m_settings.rule.DeathFlags;
    saved.arrangements = m_settings.rule.arrangements;
    saved.regelart = m_regelart->ItemIndex();
    saved.verz = m_verz->Value();
    saved.maxGeneration = m_maxGeneration->Value();
    saved.gBreite = m_gBreite->Value();
    saved.hFarben = m_hFarben->ItemIndex();
    saved.pFarben = m_pFarben->ItemIndex();
    saved.lifeColor = m_lifeColor->ItemIndex();
    saved.versionen = m_versionen->ItemIndex();
    saved.antiVersionen = m_antiVersionen->ItemIndex();
    saved.pw = m_pw->Checked();
    saved.automatisch = m_automatisch->Checked();
    saved.einzeln = m_einzeln->Checked();
}

void TParameterDialog::restoreSnapshot() {
    const Snapshot& saved = m_openingSnapshot;
    m_pw->SetChecked(saved.pw);
    m_automatisch->SetChecked(saved.automatisch);
    m_einzeln->SetChecked(saved.einzeln);
    m_regelart->SetItemIndex(saved.regelart);
    m_settings.rule.BirthFlags = saved.birthFlags;
    m_settings.rule.DeathFlags = saved.deathFlags;
    m_settings.rule.arrangements = saved.arrangements;
    m_verz->SetValue(saved.verz);
    m_maxGeneration->SetValue(saved.maxGeneration);
    m_gBreite->SetValue(saved.gBreite);
    m_hFarben->SetItemIndex(saved.hFarben);
    m_pFarben->SetItemIndex(saved.pFarben);
    m_lifeColor->SetItemIndex(saved.lifeColor);
    m_versionen->SetItemIndex(saved.versionen);
    m_antiVersionen->SetItemIndex(saved.antiVersionen);
    HFarbenSelect();
    PFarbenSelect();
    applyWindowColorOfLifeColor();
    repaintRules();
    ShowRuleText();
}

void TParameterDialog::AbbruchClick() {
    restoreSnapshot();
}

void TParameterDialog::ButtonCloseClick() {
    restoreSnapshot();
    done(QDialog::Rejected);
}

void TParameterDialog::ButtonResetClick() {
    const SharedSettings& builtIn = kResetSettings;
    m_maxGeneration->SetValue(builtIn.MaxGeneration);
    m_verz->SetValue(builtIn.Verz);
    m_gBreite->SetValue(builtIn.GBreite);
    m_hFarben->SetSelected(builtIn.HFarben);
    m_pFarben->SetSelected(builtIn.PFarben);
    m_lifeColor->SetSelected(builtIn.LifeColor);
    m_pw->SetChecked(builtIn.PW);
    m_automatisch->SetChecked(builtIn.Automatisch);
    m_einzeln->SetChecked(builtIn.Einzeln);
    m_regelart->SetItemIndex(builtIn.Regelart);
    m_settings.rule = builtIn.rule;
    repaintRules();
    ShowRuleText();
    SelectRuleEntry(*m_versionen, ruleText(builtIn.rule));
    HFarbenSelect();
    PFarbenSelect();
    applyWindowColorOfLifeColor();
}

void TParameterDialog::ButtonOkClick() {
    m_host.ApplyParameterOk();
    if (m_hFarben->Selected() == m_pFarben->Selected()) {
        toolkit::messageDlg(QStringLiteral("Du Blindfisch siehst doch NICHTS!!!"),
                            toolkit::MessageType::Error, {toolkit::MessageButton::Retry},
                            boxParent());
        return;
    }
    done(QDialog::Accepted);
}

}  // namespace life
