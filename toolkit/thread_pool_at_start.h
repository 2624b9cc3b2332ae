// Qt fills a region of more than about a hundred lines (a scroll bar's groove, a gradient) in
// parts on threads of the application's global pool, and starts those threads on first use.
// The first frame of a window has only a few such regions, and starting seven threads for
// them cost about a twentieth of the program's start in CPU. Until the widget given has
// painted its first frame the pool runs one thread; then it gets its usual size back, and its
// further threads start when a large fill needs them (a widget never painted leaves the pool
// at one thread, which only makes Qt's large fills slower).
#pragma once

class QWidget;

namespace toolkit {

void oneThreadPoolThreadUntilPainted(QWidget& widget);

}  // namespace toolkit
