#include "toolkit/frame_pacer.h"

#include <algorithm>
#include <utility>

#include "toolkit/guard.h"

namespace toolkit {

FramePacer::FramePacer(std::function<void()> present, QObject* parent)
    : QObject(parent), m_present(std::move(present)) {
    m_frame.setSingleShot(true);
    m_frame.setTimerType(Qt::PreciseTimer);
    connect(&m_frame, &QTimer::timeout, this, [this] { guarded([this] { presentNow(); }); });
}

// The time is taken before presenting, so a presentation that fails still counts as one and a
// failing view is not asked again at every change.
void FramePacer::presentNow() {
    m_frame.stop();
    m_sinceLast.start();
    m_present();
}

void FramePacer::presentPaced() {
    if (frameDue()) {
        presentNow();
    } else if (!m_frame.isActive()) {
        const qint64 left = kFrameMs - m_sinceLast.elapsed();
        m_frame.start(static_cast<int>(std::max<qint64>(left, 0)));
    }
}

bool FramePacer::frameDue() const {
    return !m_sinceLast.isValid() || m_sinceLast.elapsed() >= kFrameMs;
}

}  // namespace toolkit
