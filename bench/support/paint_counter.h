// Counts the paint events of widgets and the frames they make, installed as their event filter
// for its lifetime; keeps the regions they were asked to paint; swallows the events when asked
// to, so that nothing is drawn.
#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

class PaintCounter : public QObject {
public:
    explicit PaintCounter(std::vector<QWidget*> widgets)
        : m_widgets(std::move(widgets)), m_painted(m_widgets.size()) {
        for (QWidget* widget : m_widgets) widget->installEventFilter(this);
    }
    ~PaintCounter() override {
        for (QWidget* widget : m_widgets) widget->removeEventFilter(this);
    }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    int paints = 0;
    // Paints closer together than half a frame count as one frame.
    int frames = 0;
    bool swallow = false;

    // The regions each widget (in the order given) was asked to paint since the last call.
    std::vector<QRegion> takePainted() {
        std::vector<QRegion> painted(m_widgets.size());
        std::swap(painted, m_painted);
        return painted;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        const auto widget = std::find(m_widgets.begin(), m_widgets.end(), watched);
        if (widget != m_widgets.end())
            m_painted[static_cast<size_t>(std::distance(m_widgets.begin(), widget))] +=
                static_cast<QPaintEvent*>(event)->region();
        ++paints;
        if (!m_sinceFrame.isValid() || m_sinceFrame.elapsed() >= 8) ++frames;
        m_sinceFrame.start();
        return swallow;
    }

private:
    std::vector<QWidget*> m_widgets;
    std::vector<QRegion> m_painted;
    QElapsedTimer m_sinceFrame;
};
