#include "help/link_label.h"

#include <QMouseEvent>

#include "help/help_box.h"
#include "toolkit/guard.h"

namespace life {

namespace {

void run(const std::function<void()>& callback) {
    if (callback) toolkit::guarded(callback);
}

}  // namespace

LinkLabel::LinkLabel(const QString& name, const QString& text, QPoint position, QWidget* parent)
    : QLabel(text, parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    move(position);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::setFontAndColor(const QFont& font, const QColor& color) {
    setFont(font);
    setTextColor(this, color);
    adjustSize();
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    run(onMouseEnter);
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    run(onMouseLeave);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

// A click is a left press and release on the label, so dragging off it cancels.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click) run(onClick);
}

QLabel* makeLabel(const QString& name, const QString& text, QPoint position, const QFont& font,
                  const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTextColor(label, color);
    label->move(position);
    label->adjustSize();
    return label;
}

QLabel* makePicture(const QString& name, const QPixmap& picture, QPoint position, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(picture);
    label->setGeometry(QRect(position, picture.size()));
    return label;
}

}  // namespace life
