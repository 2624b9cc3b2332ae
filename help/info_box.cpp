#include "help/info_box.h"

#include <utility>

#include "help/autor.h"
#include "help/help_texts.h"
#include "help/pictures.h"

namespace life {

namespace {

constexpr int kLinkHeight = 16;   // 12 points at 96 dots per inch
constexpr int kHoverHeight = 19;  // 14 points

QFont linkFont() {
    return sansFont(kLinkHeight, true);
}

QFont hoverFont() {
    QFont font = sansFont(kHoverHeight, true);
    font.setUnderline(true);
    return font;
}

}  // namespace

TInfoBox::TInfoBox(TAutor* autor, QWidget* parent)
    : TInfoBox(std::function<TAutor*()>([autor] { return autor; }), parent) {}

TInfoBox::TInfoBox(std::function<TAutor*()> autor, QWidget* parent)
    : HelpBox("Info", "InfoBox", {344, 304}, parent),
      Panel1(new HelpPanel({16, 8, 313, 281}, this)),
      RegelnIcon(makePicture("RegelnIcon", regelnIconPicture(), {64, 16}, Panel1)),
      RegelIcon2(makePicture("RegelIcon2", regelIcon2Picture(), {200, 40}, Panel1)),
      LabelProdukt(makeLabel("LabelProdukt", help_texts::kProductTitle, {104, 112},
                             sansFont(16, true), help_colors::kRed, Panel1)),
      LabelVersion(makeLabel("LabelVersion", help_texts::versionLine(), {120, 144},
                             sansFont(13, true), Qt::black, Panel1)),
      Label1(new LinkLabel("Label1", help_texts::kCreditLine, {96, 168}, Panel1)),
      Internet(new LinkLabel("Internet", help_texts::kHomePageShown, {48, 200}, Panel1)),
      MailTo(new LinkLabel("MailTo", help_texts::kMailAddress, {72, 240}, Panel1)),
      m_autor(std::move(autor)) {
    Panel1->setObjectName("Panel1");
    Label1->setFontAndColor(sansFont(13, true), help_colors::kLime);
    Label1->onClick = [this] { Label1Click(); };
    InternetMouseLeave();
    Internet->onClick = [this] { InternetClick(); };
    Internet->onMouseEnter = [this] { InternetMouseEnter(); };
    Internet->onMouseLeave = [this] { InternetMouseLeave(); };
    MailToMouseLeave();
    MailTo->onClick = [this] { MailToClick(); };
    MailTo->onMouseEnter = [this] { MailToMouseEnter(); };
    MailTo->onMouseLeave = [this] { MailToMouseLeave(); };
}

void TInfoBox::InternetClick() {
    openLink(help_texts::kHomePageUrl);
}

void TInfoBox::InternetMouseEnter() {
    Internet->setFontAndColor(hoverFont(), help_colors::kLime);
}

void TInfoBox::InternetMouseLeave() {
    Internet->setFontAndColor(linkFont(), help_colors::kAqua);
}

void TInfoBox::MailToClick() {
    openLink(help_texts::mailToUrl());
}

void TInfoBox::MailToMouseEnter() {
    MailTo->setFontAndColor(hoverFont(), help_colors::kLime);
}

void TInfoBox::MailToMouseLeave() {
    MailTo->setFontAndColor(linkFont(), help_colors::kWhite);
}

void TInfoBox::Label1Click() {
    if (TAutor* autor = m_autor ? m_autor() : nullptr) autor->exec();
}

}  // namespace life
