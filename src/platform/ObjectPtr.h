#pragma once
#include "platform/RunTimeError.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace platform {

// The run time's error for an object variable used while nothing is set in it.
inline constexpr long kObjectVariableNotSet = 91;

inline QString ObjectVariableNotSetText() {
    return QStringLiteral("Variabile oggetto o variabile del blocco With non impostata");
}

[[noreturn]] inline void RaiseObjectVariableNotSet() {
    throw RunTimeError(kObjectVariableNotSet, ObjectVariableNotSetText(), kProgramSource);
}

// What an object variable holds; one that holds nothing raises 91. The one
// guard of an object never made: ObjectPtr's, and that of the steps that keep
// an object in an optional or a plain pointer.
template <class P>
auto& Held(P& variable) {
    if (!variable) RaiseObjectVariableNotSet();
    return *variable;
}

// An object variable that owns what it holds. A step skipped with "Ignora"
// leaves it empty, and any use of it through -> or * then raises 91 to the
// step that uses it, which traps it like any other error: no procedure has to
// remember a guard to go on safely after an object it never made.
template <class T>
class ObjectPtr {
public:
    ObjectPtr() = default;
    ObjectPtr(std::nullptr_t) {}
    ObjectPtr(std::unique_ptr<T> object) : object_(std::move(object)) {}
    ObjectPtr(ObjectPtr&&) noexcept = default;
    ObjectPtr& operator=(ObjectPtr&&) noexcept = default;
    ObjectPtr& operator=(std::nullptr_t) {
        object_.reset();
        return *this;
    }

    T& operator*() const { return Held(object_); }
    T* operator->() const { return &**this; }
    explicit operator bool() const { return object_ != nullptr; }
    friend bool operator==(const ObjectPtr& p, std::nullptr_t) { return !p; }

    // The object or null, for a caller that tests it itself.
    T* get() const { return object_.get(); }
    void reset() { object_.reset(); }

private:
    std::unique_ptr<T> object_;
};

}  // namespace platform
