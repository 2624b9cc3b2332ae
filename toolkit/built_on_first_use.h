// A window (or any object) built the first time it is asked for, by the function given at
// creation. The program's dialogs and boxes wait so: building them costs more of the start than
// the main window itself, and most runs never open them. Asking builds; Built() only looks.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace toolkit {

template <class Object>
class BuiltOnFirstUse {
public:
    using Build = std::function<std::unique_ptr<Object>()>;

    explicit BuiltOnFirstUse(Build build) : m_build(std::move(build)) {}
    BuiltOnFirstUse(const BuiltOnFirstUse&) = delete;
    BuiltOnFirstUse& operator=(const BuiltOnFirstUse&) = delete;

    Object* get() {
        if (!m_object) m_object = m_build();
        return m_object.get();
    }
    Object* operator->() { return get(); }
    Object& operator*() { return *get(); }
    // The object when it was built already, else null.
    Object* Built() const { return m_object.get(); }

private:
    Build m_build;
    std::unique_ptr<Object> m_object;
};

}  // namespace toolkit
