// The info box "Info": the program's title and version, the credit line that opens the author
// box, and the maker's web and mail links, which light up while the pointer is on them.
#pragma once

#include <QLabel>
#include <functional>

#include "help/help_box.h"
#include "help/link_label.h"

namespace life {

class TAutor;

class TInfoBox : public HelpBox {
public:
    // autor is shown by a click on the credit line; it is not owned and may be null.
    explicit TInfoBox(TAutor* autor, QWidget* parent = nullptr);
    // The program's form: autor gives the author box at the click, which builds it on first use.
    explicit TInfoBox(std::function<TAutor*()> autor, QWidget* parent = nullptr);

    void InternetClick();
    void InternetMouseEnter();
    void InternetMouseLeave();
    void MailToClick();
    void MailToMouseEnter();
    void MailToMouseLeave();
    void Label1Click();

    HelpPanel* Panel1;
    QLabel* RegelnIcon;
    QLabel* RegelIcon2;
    QLabel* LabelProdukt;
    QLabel* LabelVersion;
    LinkLabel* Label1;
    LinkLabel* Internet;
    LinkLabel* MailTo;

private:
    std::function<TAutor*()> m_autor;
};

}  // namespace life
