#include "toolkit/guard.h"

#include <QString>

#include "toolkit/message_box.h"

namespace toolkit {

void reportEscapedError(const char* message) noexcept {
    try {
        showErrorBox(QString::fromUtf8(message));
    } catch (...) {
        // Nothing can be shown; the handler is abandoned all the same.
    }
}

}  // namespace toolkit
