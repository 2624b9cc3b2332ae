#include "tests/support/modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

ModalAnswerer::ModalAnswerer() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    m_timer.start();
}

ModalAnswerer::~ModalAnswerer() = default;

void ModalAnswerer::answer(const QString& buttonText) {
    handle([buttonText](QWidget* modal) {
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
            if (button->text() == buttonText && button->isVisible()) {
                button->click();
                return;
            }
        // No such button: close the box so the test fails instead of hanging.
        modal->close();
    });
}

void ModalAnswerer::handle(std::function<void(QWidget*)> action) {
    m_pending.push_back(std::move(action));
}

void ModalAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || m_pending.empty()) return;
    SeenModal seen{modal->windowTitle(), {}, {}};
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.text = box->text();
        for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    }
    m_seen.push_back(seen);
    auto action = std::move(m_pending.front());
    m_pending.pop_front();
    action(modal);
}
