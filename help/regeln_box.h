// The rules box "Spielregeln": two pictures, the rules text in a read-only scrolling memo and a
// link to a web page about the automaton. Created once, shown modally from the Help menu.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>

#include "help/help_box.h"
#include "help/link_label.h"

namespace life {

class TRegelnBox : public HelpBox {
public:
    explicit TRegelnBox(QWidget* parent = nullptr);

    void InternetClick();

    HelpPanel* Panel1;
    QLabel* RegelnIcon;
    QLabel* RegelIcon2;
    QPlainTextEdit* MemoRegeln;
    LinkLabel* Internet;
};

}  // namespace life
