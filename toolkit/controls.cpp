/*
 * Keeps each control's value and its Qt widget in step and reports changes through the owner's
 * callbacks. Setters called from code block the inner widget's signals while they write to it,
 * then run the callbacks themselves, so one change is not reported twice. User input comes in
 * through Qt signals or overridden widget methods, runs under guarded, and ends in the same
 * setters or in notify. The radio group and check box store their value here, while text fields
 * and combo boxes read theirs back from the widget.
 */
#include "toolkit/controls.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "toolkit/checked.h"
#include "toolkit/guard.h"
#include "toolkit/icon_on_first_use.h"
#include "toolkit/ini_file.h"
#include "toolkit/system_colors.h"

namespace toolkit {

namespace {

// Calling an empty std::function throws, so a callback nobody has set is skipped.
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

// ---------------------------------------------------------------- Control

Control::Control(QWidget* widget) : m_widget(widget) {}

// The widget goes first, with no signal of it reaching a control that is going.
Control::~Control() {
    // The QPointer is null once a parent has deleted the widget, and then nothing is left to
    // release.
    if (!m_widget) return;
    // The derived control's members are already destroyed when this destructor runs, and the
    // connected lambdas use them through this. Children are disconnected too, because a signal may
    // come from an inner widget such as a spin box's line edit.
    m_widget->disconnect();
    for (QObject* child : m_widget->findChildren<QObject*>()) child->disconnect();
    delete m_widget.data();
}

// ---------------------------------------------------------------- RadioGroup

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : Control(new QGroupBox(caption, parent)) {
    auto* layout = new QVBoxLayout(&widget());
    layout->setContentsMargins(8, 2, 4, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], &widget());
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so index -1 could
        // not be shown. With exclusion off, m_index alone decides which button is checked.
        radio->setAutoExclusive(false);
        layout->addWidget(radio);
        m_buttons.push_back(radio);
        // setChecked does not emit clicked, so showIndex cannot lead back into userPicked.
        QObject::connect(radio, &QRadioButton::clicked, radio,
                         [this, i] { guarded([&] { userPicked(i); }); });
    }
}

QWidget& RadioGroup::button(int index) const {
    checkListIndex(index, static_cast<long long>(m_buttons.size()));
    return *m_buttons[static_cast<size_t>(index)];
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
    // The index is stored before the callbacks run: a callback that reads ItemIndex sees the new
    // one, and one that sets the same index again stops at the comparison above.
    m_index = index;
    showIndex();
    notify(valueChanged, onClick);
}

void RadioGroup::userPicked(int index) {
    // Qt toggles a button before it emits clicked, so a click on the current item has just
    // unchecked it. After a click on item 2 while item 0 is current, both are checked until
    // SetItemIndex(2) clears item 0.
    if (index == m_index) {
        showIndex();  // a click on the checked item keeps it checked
        return;
    }
    SetItemIndex(index);
}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(const QString& caption, QWidget* parent)
    : Control(new QCheckBox(caption, parent)), m_box(static_cast<QCheckBox*>(&widget())) {
    // clicked carries the state after the click while m_checked still holds the one before, so
    // SetChecked sees a change and notifies.
    QObject::connect(m_box, &QCheckBox::clicked, m_box,
                     [this](bool checked) { guarded([&] { SetChecked(checked); }); });
}

void CheckBox::SetChecked(bool checked) {
    if (checked == m_checked) return;
    m_checked = checked;
    {
        const QSignalBlocker blocker(m_box);
        m_box->setChecked(checked);
    }
    notify(valueChanged, onClick);
}

// ---------------------------------------------------------------- SpinEdit

// The Qt side of a SpinEdit: a free text with arrows whose every decision is the SpinEdit's.
class SpinEditWidget : public QAbstractSpinBox {
public:
    SpinEditWidget(SpinEdit& owner, QWidget* parent) : QAbstractSpinBox(parent), m_owner(owner) {}

    // lineEdit() is protected in QAbstractSpinBox; the SpinEdit needs the editor for its text and
    // its signal.
    QLineEdit* editor() const { return lineEdit(); }

    void stepBy(int steps) override { m_owner.stepBy(steps); }

protected:
    // Looks at characters only, not at the range. An empty text or a lone "-" has to pass, or the
    // user could not clear the field or begin a negative number.
    QValidator::State validate(QString& input, int&) const override {
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            const bool sign = i == 0 && (c == '-' || c == '+');
            if (!sign && !c.isDigit()) return QValidator::Invalid;
        }
        return QValidator::Acceptable;
    }
    void fixup(QString&) const override {}
    StepEnabled stepEnabled() const override {
        // The value is not clamped here: with a range of 1 to 10 and the text "50", only the down
        // arrow is enabled.
        const int value = m_owner.Value();
        StepEnabled enabled = StepNone;
        if (value < m_owner.Maximum()) enabled |= StepUpEnabled;
        if (value > m_owner.Minimum()) enabled |= StepDownEnabled;
        return enabled;
    }
    void focusOutEvent(QFocusEvent* event) override {
        QAbstractSpinBox::focusOutEvent(event);
        m_owner.focusLeft();
    }

private:
    // The owner outlives its widget: it deletes the widget when it goes first.
    SpinEdit& m_owner;
};

// The widget is handed *this before the members below are set, and its constructor merely stores
// the reference. m_field must stay declared ahead of m_editor, which is initialised through it.
SpinEdit::SpinEdit(int minimum, int maximum, int step, int maxLength, QWidget* parent)
    : Control(new SpinEditWidget(*this, parent)),
      m_field(static_cast<SpinEditWidget*>(&widget())),
      m_editor(m_field->editor()),
      m_minimum(minimum),
      m_maximum(maximum),
      m_step(step) {
    m_editor->setMaxLength(maxLength);
    // textEdited is emitted for the user's edits but not for setText, so SetText reports its own
    // change.
    QObject::connect(m_editor, &QLineEdit::textEdited, m_field,
                     [this] { guarded([&] { textEdited(); }); });
}

QString SpinEdit::Text() const {
    return m_editor->text();
}

void SpinEdit::SetText(const QString& text) {
    // Texts are compared, not numbers: going from "05" to "5" counts as a change and runs the
    // callbacks.
    if (text == m_editor->text()) return;
    {
        const QSignalBlocker blocker(m_editor);
        m_editor->setText(text);
    }
    notify(valueChanged, onChange);
}

int SpinEdit::Value() const {
    // An empty text gives the minimum, while a typed 500 is returned as 500 even when the maximum
    // is 99.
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
        // Computed in 64 bits, as steps times m_step may not fit an int. With a range of 0 to 100
        // and step 10, one step down from "250" starts at 100 and gives 90; one step up from "95"
        // gives 105, cut to 100.
        const long long next =
            static_cast<long long>(clamp(Value())) + static_cast<long long>(steps) * m_step;
        SetValue(static_cast<int>(std::clamp<long long>(next, m_minimum, m_maximum)));
    });
}

void SpinEdit::focusLeft() {
    guarded([&] {
        const auto number = tryStrToInt(Text().toStdString());
        // A valid text stays as typed, so "007" is kept. With a range of 1 to 99, an empty text
        // becomes "1" and "500" becomes "99", each reported as a change by SetText.
        if (!number || clamp(*number) != *number) SetValue(Value());
    });
}

void SpinEdit::textEdited() {
    notify(valueChanged, onChange);
}

// ---------------------------------------------------------------- Edit

Edit::Edit(QWidget* parent)
    : Control(new QLineEdit(parent)), m_edit(static_cast<QLineEdit*>(&widget())) {
    QObject::connect(m_edit, &QLineEdit::textEdited, m_edit,
                     [this] { guarded([&] { notify(valueChanged, onChange); }); });
}

QString Edit::Text() const {
    return m_edit->text();
}

void Edit::SetText(const QString& text) {
    if (text == m_edit->text()) return;
    {
        const QSignalBlocker blocker(m_edit);
        m_edit->setText(text);
    }
    notify(valueChanged, onChange);
}

// ---------------------------------------------------------------- SortedComboBox

SortedComboBox::SortedComboBox(QWidget* parent)
    : Control(new QComboBox(parent)), m_box(static_cast<QComboBox*>(&widget())) {
    m_box->setEditable(false);
    QObject::connect(m_box, &QComboBox::activated, m_box,
                     [this] { guarded([&] { userActivated(); }); });
}

void SortedComboBox::SetItems(std::vector<std::string> items) {
    // std::string compares bytes as unsigned, so "Z" comes before "a" and bytes above 127 come
    // last. The box is filled in this same order because one index serves both lists.
    std::stable_sort(items.begin(), items.end());
    m_items = std::move(items);
    const QSignalBlocker blocker(m_box);
    m_box->clear();
    for (const std::string& item : m_items) m_box->addItem(displayText(item));
    // QComboBox selects the first entry added to an empty box by itself; this undoes that.
    m_box->setCurrentIndex(-1);
    call(valueChanged);
}

int SortedComboBox::Add(const std::string& text) {
    const auto position = std::upper_bound(m_items.begin(), m_items.end(), text);
    // Taken before the insertion, which may invalidate position. Adding "b" to "a", "b", "b", "c"
    // gives index 3.
    const int index = static_cast<int>(position - m_items.begin());
    m_items.insert(position, text);
    const QSignalBlocker blocker(m_box);
    m_box->insertItem(index, displayText(text));  // the selected entry moves along
    call(valueChanged);
    return index;
}

int SortedComboBox::ItemIndex() const {
    return m_box->currentIndex();
}

void SortedComboBox::SetItemIndex(int index) {
    if (index < 0 || index >= m_box->count()) index = -1;
    const QSignalBlocker blocker(m_box);
    m_box->setCurrentIndex(index);
    // Runs even when the index stays the same, unlike the callbacks of the text and radio setters.
    call(valueChanged);
}

std::string SortedComboBox::SelectedText() const {
    const int index = m_box->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_items.size())) return {};
    // Returns the stored bytes, not the converted text that the box displays.
    return m_items[static_cast<size_t>(index)];
}

int SortedComboBox::Count() const {
    return m_box->count();
}

QString SortedComboBox::ItemText(int index) const {
    return m_box->itemText(index);
}

// Qt emits activated even when the user picks the entry already selected, so onChange can run
// without a different selection.
void SortedComboBox::userActivated() {
    notify(valueChanged, onChange);
}

// ---------------------------------------------------------------- ColorBox

namespace {

// Painted when the box first shows it: a hidden dialog's boxes need none of their swatches.
QIcon swatch(Color color) {
    // The colour is captured by value because the function may run after swatch has returned.
    return iconOnFirstUse([color] {
        QPixmap pixmap(24, 12);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(Qt::black);
        painter.setBrush(toQColor(color));
        // A one-pixel pen draws one pixel beyond the given width and height, so 23 by 11 fills the
        // 24 x 12 pixmap.
        painter.drawRect(0, 0, 23, 11);
        return QIcon(pixmap);
    });
}

}  // namespace

ColorBox::ColorBox(std::vector<ColorEntry> entries, bool withCustomEntry, QWidget* parent)
    : Control(new QComboBox(parent)),
      m_box(static_cast<QComboBox*>(&widget())),
      m_withCustom(withCustomEntry) {
    m_box->setEditable(false);
    m_box->setIconSize(QSize(24, 12));
    // The custom entry must be number 0: SetSelected, pickCustomColor and userActivated address it
    // by that index, and the given entries move up by one.
    if (m_withCustom) m_entries.push_back({0x000000, QStringLiteral("Individuell...")});
    m_entries.insert(m_entries.end(), entries.begin(), entries.end());
    for (const ColorEntry& entry : m_entries) m_box->addItem(swatch(entry.color), entry.name);
    m_box->setCurrentIndex(-1);
    QObject::connect(m_box, &QComboBox::activated, m_box,
                     [this](int index) { guarded([&] { userActivated(index); }); });
}

Color ColorBox::ColorAt(int index) const {
    checkListIndex(index, static_cast<long long>(m_entries.size()));
    return m_entries[static_cast<size_t>(index)].color;
}

Color ColorBox::Selected() const {
    const int index = m_box->currentIndex();
    if (index < 0) return kNoColorSelected;
    return ColorAt(index);
}

int ColorBox::ItemIndex() const {
    return m_box->currentIndex();
}

void ColorBox::SetItemIndex(int index) {
    if (index < 0 || index >= m_box->count()) index = -1;
    {
        const QSignalBlocker blocker(m_box);
        m_box->setCurrentIndex(index);
    }
    // Remembers the selection that a cancelled colour picker returns to, so it has to follow every
    // selection made from code.
    m_lastIndex = index;
    call(valueChanged);
}

void ColorBox::SetSelected(Color color) {
    // The search leaves out the custom entry so that a named entry of the same colour is
    // preferred. Among equal colours the first wins.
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

int ColorBox::Count() const {
    return m_box->count();
}

QString ColorBox::ItemText(int index) const {
    return m_box->itemText(index);
}

void ColorBox::setEntryColor(int index, Color color) {
    // The box keeps its own icon for each entry, so colour and swatch have to be changed together.
    m_entries[static_cast<size_t>(index)].color = color;
    m_box->setItemIcon(index, swatch(color));
}

bool ColorBox::pickCustomColor() {
    QColorDialog dialog(toQColor(m_entries[0].color), m_box);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    // exec blocks until the dialog closes; on a cancel the custom entry keeps its colour.
    if (dialog.exec() != QDialog::Accepted) return false;
    setEntryColor(0, fromQColor(dialog.selectedColor()));
    return true;
}

void ColorBox::userActivated(int index) {
    // The box already shows entry 0 when activated arrives. If entry 3 was selected before and the
    // picker is cancelled, m_lastIndex is still 3 and the box goes back there, running
    // valueChanged but not onSelect.
    if (m_withCustom && index == 0 && !pickCustomColor()) {
        // A cancelled picker leaves the box as it was.
        SetItemIndex(m_lastIndex);
        return;
    }
    m_lastIndex = index;
    notify(valueChanged, onSelect);
}

}  // namespace toolkit
