// The input controls of the toolkit layer: radio group, check box, spin edit, edit, sorted
// combo box and colour box. Each holds its event as a plain callback. Setting a radio index, a
// tick or a text from code calls that callback directly, and only when the value changes;
// selecting a combo or colour entry from code calls nothing. User input reaches the same
// callback through Qt's signal behind toolkit::guarded, so an error raised anywhere inside a
// cascade of callbacks unwinds through our own code to the handler that started it.
//
// Every control also has valueChanged, called before the event on every change of its value,
// from code or from the user; owners use it to keep a record of the values current.
//
// A control holds its Qt widget rather than being one, so that no caller can change a value
// around the control's own state and cascades. widget() gives the widget for what is not a
// value: geometry, object name, hint, palette, enabling. The control deletes its widget when it
// goes, unless the widget's parent took it first.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/qt_colors.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace toolkit {

using Callback = std::function<void()>;

// What every control shares: its widget, owned.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget& widget() const { return *m_widget; }

protected:
    explicit Control(QWidget* widget);
    ~Control();

private:
    QPointer<QWidget> m_widget;
};

// A group box holding one radio button per item; the index -1 means no item is checked.
class RadioGroup : public Control {
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const { return m_index; }
    // Runs onClick when index differs from the current one.
    void SetItemIndex(int index);
    // The button of an item, for what the user sees and clicks.
    QWidget& button(int index) const;

    Callback onClick;
    Callback valueChanged;

private:
    void userPicked(int index);
    void showIndex();

    std::vector<QRadioButton*> m_buttons;
    int m_index = -1;
};

class CheckBox : public Control {
public:
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);

    bool Checked() const { return m_checked; }
    // Runs onClick when the tick changes.
    void SetChecked(bool checked);

    Callback onClick;
    Callback valueChanged;

private:
    QCheckBox* m_box;
    bool m_checked = false;
};

class SpinEditWidget;

// A numeric field over a free text: its value is the number in the text, and a text that is
// not a number counts as the minimum. Values set from code or by the arrows are brought into
// range; a typed value outside it only when the field loses the focus.
class SpinEdit : public Control {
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
    // The arrows: steps times the step from the value brought into range.
    void stepBy(int steps);

    Callback onChange;
    Callback valueChanged;

private:
    friend class SpinEditWidget;
    void focusLeft();
    void textEdited();

    SpinEditWidget* m_field;
    QLineEdit* m_editor;
    int m_minimum;
    int m_maximum;
    int m_step;
};

class Edit : public Control {
public:
    explicit Edit(QWidget* parent = nullptr);

    QString Text() const;
    // Runs onChange when the text changes.
    void SetText(const QString& text);

    Callback onChange;
    Callback valueChanged;

private:
    QLineEdit* m_edit;
};

// A pick-only combo box whose entries, 8-bit texts, stand in ascending byte order. Equal
// entries may stand side by side; a new entry goes after its equals.
class SortedComboBox : public Control {
public:
    explicit SortedComboBox(QWidget* parent = nullptr);

    const std::vector<std::string>& Items() const { return m_items; }
    // Replaces the entries (sorted here); nothing is selected afterwards.
    void SetItems(std::vector<std::string> items);
    // Sorts text into place and returns its index; the selected entry stays the selected one.
    int Add(const std::string& text);
    int ItemIndex() const;
    // Selects an entry (-1: none) without running onChange; an index outside the list selects
    // none.
    void SetItemIndex(int index);
    // The selected entry's text; empty when nothing is selected.
    std::string SelectedText() const;
    // The entries as shown.
    int Count() const;
    QString ItemText(int index) const;

    Callback onChange;
    Callback valueChanged;

private:
    void userActivated();

    QComboBox* m_box;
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
class ColorBox : public Control {
public:
    ColorBox(std::vector<ColorEntry> entries, bool withCustomEntry, QWidget* parent = nullptr);

    // The colour of the selected entry, kNoColorSelected when none is selected.
    Color Selected() const;
    // Selects the entry of color, without running onSelect. Without an entry of that colour the
    // custom entry takes it; a box without a custom entry keeps its selection.
    void SetSelected(Color color);
    int ItemIndex() const;
    void SetItemIndex(int index);
    Color ColorAt(int index) const;
    bool HasCustomEntry() const { return m_withCustom; }
    // The entries as shown.
    int Count() const;
    QString ItemText(int index) const;

    Callback onSelect;
    Callback valueChanged;

private:
    void userActivated(int index);
    bool pickCustomColor();
    void setEntryColor(int index, Color color);

    QComboBox* m_box;
    std::vector<ColorEntry> m_entries;
    bool m_withCustom;
    int m_lastIndex = -1;
};

}  // namespace toolkit
