// Presents a view at most once per screen frame. A change that must show at once presents
// straight away; a change that may wait (the next generation of a run going on) presents now
// when the last presentation is a frame old, else once that frame is over, showing whatever is
// newest by then. Between two presentations any number of changes cost nothing.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace toolkit {

class FramePacer : public QObject {
public:
    // The shortest time between two presentations: one frame of a 60 Hz screen.
    static constexpr int kFrameMs = 16;

    // present brings the view up to date; it runs behind the guard when the frame timer calls it.
    explicit FramePacer(std::function<void()> present, QObject* parent = nullptr);

    // Presents now; a frame still waiting is no longer needed.
    void presentNow();
    // Presents now when a frame has passed since the last presentation, else when it has.
    void presentPaced();
    // A frame has passed since the last presentation.
    bool frameDue() const;
    bool framePending() const { return m_frame.isActive(); }

private:
    std::function<void()> m_present;
    QTimer m_frame;
    QElapsedTimer m_sinceLast;
};

}  // namespace toolkit
