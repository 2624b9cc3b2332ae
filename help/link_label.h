// A label that reacts to the pointer like a link: a hand cursor, and plain callbacks for a click
// and for the pointer entering and leaving it, each run behind toolkit::guarded. It sizes itself
// to its text, also when a handler changes its font.
#pragma once

#include <QLabel>
#include <functional>

namespace life {

class LinkLabel : public QLabel {
public:
    LinkLabel(const QString& name, const QString& text, QPoint position, QWidget* parent);

    void setFontAndColor(const QFont& font, const QColor& color);

    std::function<void()> onClick;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseLeave;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

// A plain label at position, sized to its text.
QLabel* makeLabel(const QString& name, const QString& text, QPoint position, const QFont& font,
                  const QColor& color, QWidget* parent);

// A label that shows picture at position, sized to it.
QLabel* makePicture(const QString& name, const QPixmap& picture, QPoint position, QWidget* parent);

}  // namespace life
