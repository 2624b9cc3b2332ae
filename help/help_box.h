// What the three help boxes share: the box itself (fixed size, title bar with only the close
// button, green, centred on the screen whenever it is shown, hidden on close), the blue panel
// with its double bevel, the fonts given by pixel height, and opening a link on the desktop.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QString>

class QWidget;

namespace life {

class HelpBox : public QDialog {
public:
    HelpBox(const QString& caption, const QString& name, QSize clientSize,
            QWidget* parent = nullptr);

    void setVisible(bool visible) override;

private:
    void centreOnScreen();
};

// The blue panel that carries a box's contents: a lowered outer and a raised inner bevel.
class HelpPanel : public QFrame {
public:
    HelpPanel(const QRect& geometry, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Font families with stand-ins for desktops that lack the first one.
QFont sansFont(int pixelHeight, bool bold);
QFont serifFont(int pixelHeight, bool bold);

void setTextColor(QWidget* widget, const QColor& color);
QColor textColor(const QWidget* widget);

// Hands url to the desktop (browser or mail program); says so in a box when it cannot.
void openLink(const QString& url);

// The colours of the help boxes.
namespace help_colors {
inline const QColor kGreen{0x00, 0x80, 0x00};
inline const QColor kBlue{0x00, 0x00, 0xFF};
inline const QColor kRed{0xFF, 0x00, 0x00};
inline const QColor kLime{0x00, 0xFF, 0x00};
inline const QColor kAqua{0x00, 0xFF, 0xFF};
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
}  // namespace help_colors

}  // namespace life
