// Answers modal windows the way a user would: waits until a modal widget is active, notes its
// caption and text, and clicks the button with the given text. Answers queue up in order, so a
// command that shows two boxes is answered with two calls before it runs.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

struct SeenModal {
    QString caption;
    QString text;         // the message of a message box, empty for other dialogs
    QStringList buttons;  // button texts in their order on the box
};

class ModalAnswerer : public QObject {
public:
    ModalAnswerer();
    ~ModalAnswerer() override;

    // Clicks the button whose text is buttonText on the next modal widget.
    void answer(const QString& buttonText);
    // Runs action on the next modal widget instead (it must close the widget itself).
    void handle(std::function<void(QWidget*)> action);

    const std::vector<SeenModal>& seen() const { return m_seen; }
    bool allAnswered() const { return m_pending.empty(); }

private:
    void poll();

    QTimer m_timer;
    std::deque<std::function<void(QWidget*)>> m_pending;
    std::vector<SeenModal> m_seen;
};
