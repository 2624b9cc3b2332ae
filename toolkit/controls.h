// The input controls of the toolkit layer: radio group, check box, spin edit, edit, sorted
// combo box and colour box. Each holds its event as a plain callback. Setting a radio index, a
// tick or a text from code calls that callback directly, and only when the value changes;
// selecting a combo or colour entry from code calls nothing. User input reaches the same
// callback through Qt's signal behind toolkit::guarded, so an error raised anywhere inside a
// cascade of callbacks unwinds through our own code to the handler that started it.
//
// Every control also has valueChanged, called before the event on every change of its value,
// from code or from the user; owners use it to keep a record of the values current.
#pragma once

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/qt_colors.h"

class QRadioButton;

namespace toolkit {

using Callback = std::function<void()>;

// A group box holding one radio button per item; the index -1 means no item is checked.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const { return m_index; }
    // Runs onClick when index differs from the current one.
    void SetItemIndex(int index);
    QRadioButton* button(int index) const;

    Callback onClick;
    Callback valueChanged;

private:
    void userPicked(int index);
    void showIndex();

    std::vector<QRadioButton*> m_buttons;
    int m_index = -1;
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);

    bool Checked() const { return m_checked; }
    // Runs onClick when the tick changes.
    void SetChecked(bool checked);

    Callback onClick;
    Callback valueChanged;

private:
    void userToggled(bool checked);

    bool m_checked = false;
};

// A numeric field over a free text: its value is the number in the text, and a text that is
// not a number counts as the minimum. Values set from code or by the arrows are brought into
// range; a typed value outside it only when the field loses the focus.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    SpinEdit(int minimum, int maximum, int step, int maxLength, QWidget* parent = nullptr);

    QString Text() const;
    // Runs onChange when the text changes.
    void SetText(const QString& text);
    // The number in the text, not clamped; the minimum for a text that is not a number.
    int Value() const;
    // Sets the text of value brought into range.
    void SetValue(int value);
    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }
    int clamp(int value) const;

    void stepBy(int steps) override;

    Callback onChange;
    Callback valueChanged;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void textEdited(const QString& text);

    int m_minimum;
    int m_maximum;
    int m_step;
    QString m_text;
};

class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    // Runs onChange when the text changes.
    void SetText(const QString& text);

    Callback onChange;
    Callback valueChanged;

private:
    void userEdited(const QString& text);

    QString m_text;
};

// A pick-only combo box whose entries, 8-bit texts, stand in ascending byte order. Equal
// entries may stand side by side; a new entry goes after its equals.
class SortedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit SortedComboBox(QWidget* parent = nullptr);

    const std::vector<std::string>& Items() const { return m_items; }
    // Replaces the entries (sorted here); nothing is selected afterwards.
    void SetItems(std::vector<std::string> items);
    // Sorts text into place and returns its index; the selected entry stays the selected one.
    int Add(const std::string& text);
    int ItemIndex() const { return currentIndex(); }
    // Selects an entry (-1: none) without running onChange; an index outside the list selects
    // none.
    void SetItemIndex(int index);
    // The selected entry's text; empty when nothing is selected.
    std::string SelectedText() const;

    Callback onChange;
    Callback valueChanged;

private:
    void userActivated(int index);

    std::vector<std::string> m_items;
};

struct ColorEntry {
    Color color;
    QString name;
};

// The colour value a colour box without a selected entry reports.
constexpr Color kNoColorSelected = 0xFF000000u;

// A pick-only combo box of named colours, each shown with a swatch. With a custom entry, the
// first entry ("Individuell...") opens the colour picker and holds the picked colour, and a
// colour that is not an entry becomes the custom entry's colour when selected from code.
class ColorBox : public QComboBox {
    Q_OBJECT
public:
    ColorBox(std::vector<ColorEntry> entries, bool withCustomEntry, QWidget* parent = nullptr);

    // The colour of the selected entry, kNoColorSelected when none is selected.
    Color Selected() const;
    // Selects the entry of color, without running onSelect. Without an entry of that colour the
    // custom entry takes it; a box without a custom entry keeps its selection.
    void SetSelected(Color color);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    Color ColorAt(int index) const;
    bool HasCustomEntry() const { return m_withCustom; }

    Callback onSelect;
    Callback valueChanged;

private:
    void userActivated(int index);
    bool pickCustomColor();
    void setEntryColor(int index, Color color);

    std::vector<ColorEntry> m_entries;
    bool m_withCustom;
    int m_lastIndex = -1;
};

}  // namespace toolkit
