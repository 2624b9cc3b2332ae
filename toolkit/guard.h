// The guard at every entry from Qt into our code (slots on user input, timer ticks, paint,
// mouse, key, close and activation events). It runs the handler; a toolkit error escaping it is
// shown in the error box and the handler is abandoned, keeping what it had done. No exception
// ever crosses a Qt frame.
#pragma once

#include <exception>
#include <new>
#include <utility>

#include "toolkit/errors.h"

namespace toolkit {

void reportEscapedError(const char* message) noexcept;

template <class Handler>
void guarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::bad_alloc&) {
        reportEscapedError(OutOfMemoryError().what());
    } catch (const std::exception& error) {
        reportEscapedError(error.what());
    } catch (...) {
        reportEscapedError("Unbekannter Fehler");
    }
}

}  // namespace toolkit
