// Counts the paint events of widgets and the frames they make, installed as their event filter
// for its lifetime; swallows the events when asked to, so that nothing is drawn.
#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <utility>
#include <vector>

class PaintCounter : public QObject {
public:
    explicit PaintCounter(std::vector<QWidget*> widgets) : m_widgets(std::move(widgets)) {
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

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        ++paints;
        if (!m_sinceFrame.isValid() || m_sinceFrame.elapsed() >= 8) ++frames;
        m_sinceFrame.start();
        return swallow;
    }

private:
    std::vector<QWidget*> m_widgets;
    QElapsedTimer m_sinceFrame;
};
