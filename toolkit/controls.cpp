#include "toolkit/controls.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "toolkit/checked.h"
#include "toolkit/guard.h"
#include "toolkit/ini_file.h"
#include "toolkit/system_colors.h"

namespace toolkit {

namespace {

void call(const Callback& callback) {
    if (callback) callback();
}

void notify(const Callback& valueChanged, const Callback& event) {
    call(valueChanged);
    call(event);
}

QString displayText(const std::string& bytes) {
    return QString::fromStdString(windows1252ToUtf8(bytes));
}

}  // namespace

// ---------------------------------------------------------------- RadioGroup

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 4, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], this);
        radio->setAutoExclusive(false);
        layout->addWidget(radio);
        m_buttons.push_back(radio);
        connect(radio, &QRadioButton::clicked, this,
                [this, i] { guarded([&] { userPicked(i); }); });
    }
}

QRadioButton* RadioGroup::button(int index) const {
    checkListIndex(index, static_cast<long long>(m_buttons.size()));
    return m_buttons[static_cast<size_t>(index)];
}

void RadioGroup::showIndex() {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const QSignalBlocker blocker(m_buttons[i]);
        m_buttons[i]->setChecked(static_cast<int>(i) == m_index);
    }
}

void RadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(m_buttons.size())) throw ListIndexError(index);
    if (index == m_index) return;
    m_index = index;
    showIndex();
    notify(valueChanged, onClick);
}

void RadioGroup::userPicked(int index) {
    if (index == m_index) {
        showIndex();  // a click on the checked item keeps it checked
        return;
    }
    SetItemIndex(index);
}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    connect(this, &QCheckBox::clicked, this,
            [this](bool checked) { guarded([&] { userToggled(checked); }); });
}

void CheckBox::SetChecked(bool checked) {
    if (checked == m_checked) return;
    m_checked = checked;
    {
        const QSignalBlocker blocker(this);
        setChecked(checked);
    }
    notify(valueChanged, onClick);
}

void CheckBox::userToggled(bool checked) {
    SetChecked(checked);
}

// ---------------------------------------------------------------- SpinEdit

SpinEdit::SpinEdit(int minimum, int maximum, int step, int maxLength, QWidget* parent)
    : QAbstractSpinBox(parent), m_minimum(minimum), m_maximum(maximum), m_step(step) {
    lineEdit()->setMaxLength(maxLength);
    connect(lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { guarded([&] { textEdited(text); }); });
}

QString SpinEdit::Text() const {
    return lineEdit()->text();
}

void SpinEdit::SetText(const QString& text) {
    if (text == lineEdit()->text()) return;
    {
        const QSignalBlocker blocker(lineEdit());
        lineEdit()->setText(text);
    }
    notify(valueChanged, onChange);
}

int SpinEdit::Value() const {
    return tryStrToInt(Text().toStdString()).value_or(m_minimum);
}

int SpinEdit::clamp(int value) const {
    return std::clamp(value, m_minimum, m_maximum);
}

void SpinEdit::SetValue(int value) {
    SetText(QString::number(clamp(value)));
}

void SpinEdit::stepBy(int steps) {
    guarded([&] {
        const long long next =
            static_cast<long long>(clamp(Value())) + static_cast<long long>(steps) * m_step;
        SetValue(static_cast<int>(std::clamp<long long>(next, m_minimum, m_maximum)));
    });
}

QValidator::State SpinEdit::validate(QString& input, int&) const {
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        const bool sign = i == 0 && (c == '-' || c == '+');
        if (!sign && !c.isDigit()) return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

void SpinEdit::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    const int value = Value();
    StepEnabled enabled = StepNone;
    if (value < m_maximum) enabled |= StepUpEnabled;
    if (value > m_minimum) enabled |= StepDownEnabled;
    return enabled;
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    guarded([&] {
        const auto number = tryStrToInt(Text().toStdString());
        if (!number || clamp(*number) != *number) SetValue(Value());
    });
}

void SpinEdit::textEdited(const QString&) {
    notify(valueChanged, onChange);
}

// ---------------------------------------------------------------- Edit

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { guarded([&] { userEdited(text); }); });
}

void Edit::SetText(const QString& text) {
    if (text == this->text()) return;
    {
        const QSignalBlocker blocker(this);
        setText(text);
    }
    notify(valueChanged, onChange);
}

void Edit::userEdited(const QString&) {
    notify(valueChanged, onChange);
}

// ---------------------------------------------------------------- SortedComboBox

SortedComboBox::SortedComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::activated, this,
            [this](int index) { guarded([&] { userActivated(index); }); });
}

void SortedComboBox::SetItems(std::vector<std::string> items) {
    std::stable_sort(items.begin(), items.end());
    m_items = std::move(items);
    const QSignalBlocker blocker(this);
    clear();
    for (const std::string& item : m_items) addItem(displayText(item));
    setCurrentIndex(-1);
    call(valueChanged);
}

int SortedComboBox::Add(const std::string& text) {
    const auto position = std::upper_bound(m_items.begin(), m_items.end(), text);
    const int index = static_cast<int>(position - m_items.begin());
    m_items.insert(position, text);
    const QSignalBlocker blocker(this);
    insertItem(index, displayText(text));  // the selected entry moves along
    call(valueChanged);
    return index;
}

void SortedComboBox::SetItemIndex(int index) {
    if (index < 0 || index >= count()) index = -1;
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
    call(valueChanged);
}

std::string SortedComboBox::SelectedText() const {
    const int index = currentIndex();
    if (index < 0 || index >= static_cast<int>(m_items.size())) return {};
    return m_items[static_cast<size_t>(index)];
}

void SortedComboBox::userActivated(int) {
    notify(valueChanged, onChange);
}

// ---------------------------------------------------------------- ColorBox

namespace {

QIcon swatch(Color color) {
    QPixmap pixmap(24, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(toQColor(color));
    painter.drawRect(0, 0, 23, 11);
    return QIcon(pixmap);
}

}  // namespace

ColorBox::ColorBox(std::vector<ColorEntry> entries, bool withCustomEntry, QWidget* parent)
    : QComboBox(parent), m_withCustom(withCustomEntry) {
    setEditable(false);
    setIconSize(QSize(24, 12));
    if (m_withCustom) m_entries.push_back({0x000000, QStringLiteral("Individuell...")});
    m_entries.insert(m_entries.end(), entries.begin(), entries.end());
    for (const ColorEntry& entry : m_entries) addItem(swatch(entry.color), entry.name);
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this,
            [this](int index) { guarded([&] { userActivated(index); }); });
}

Color ColorBox::ColorAt(int index) const {
    checkListIndex(index, static_cast<long long>(m_entries.size()));
    return m_entries[static_cast<size_t>(index)].color;
}

Color ColorBox::Selected() const {
    const int index = currentIndex();
    if (index < 0) return kNoColorSelected;
    return ColorAt(index);
}

void ColorBox::SetItemIndex(int index) {
    if (index < 0 || index >= count()) index = -1;
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    m_lastIndex = index;
    call(valueChanged);
}

void ColorBox::SetSelected(Color color) {
    const size_t first = m_withCustom ? 1 : 0;
    for (size_t i = first; i < m_entries.size(); ++i) {
        if (m_entries[i].color == color) {
            SetItemIndex(static_cast<int>(i));
            return;
        }
    }
    if (!m_withCustom) return;
    setEntryColor(0, color);
    SetItemIndex(0);
}

void ColorBox::setEntryColor(int index, Color color) {
    m_entries[static_cast<size_t>(index)].color = color;
    setItemIcon(index, swatch(color));
}

bool ColorBox::pickCustomColor() {
    QColorDialog dialog(toQColor(m_entries[0].color), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (dialog.exec() != QDialog::Accepted) return false;
    setEntryColor(0, fromQColor(dialog.selectedColor()));
    return true;
}

void ColorBox::userActivated(int index) {
    if (m_withCustom && index == 0 && !pickCustomColor()) {
        // A cancelled picker leaves the box as it was.
        SetItemIndex(m_lastIndex);
        return;
    }
    m_lastIndex = index;
    notify(valueChanged, onSelect);
}

}  // namespace toolkit
