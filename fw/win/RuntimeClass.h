// Run-time class identity of windows: commands are routed by a window's
// exact class, so a class derived from a routed one must not match.
#pragma once

#include <type_traits>
#include <typeinfo>

namespace fw {

class Window;

struct RuntimeClass {
    const char* name;
};

// Put FW_DECLARE_RUNTIME_CLASS(Name) in the class body and
// FW_IMPLEMENT_RUNTIME_CLASS(Name) in its source file.
#define FW_DECLARE_RUNTIME_CLASS(Name)                                                                                 \
public:                                                                                                                \
    static const ::fw::RuntimeClass& ClassInfo();                                                                      \
    const ::fw::RuntimeClass& GetRuntimeClass() const override;                                                        \
                                                                                                                       \
private:

#define FW_IMPLEMENT_RUNTIME_CLASS(Name)                                                                               \
    const ::fw::RuntimeClass& Name::ClassInfo()                                                                        \
    {                                                                                                                  \
        static const ::fw::RuntimeClass info{#Name};                                                                   \
        return info;                                                                                                   \
    }                                                                                                                  \
    const ::fw::RuntimeClass& Name::GetRuntimeClass() const { return ClassInfo(); }

// True only when w is an object of exactly class T. The comparison is by the
// dynamic type, so a subclass that forgot its own declaration still does not
// pass for its base.
template <class T, class W>
bool IsExactly(const W* w)
{
    static_assert(std::is_same<decltype(&T::ClassInfo), const RuntimeClass& (*)()>::value,
                  "IsExactly needs a class with FW_DECLARE_RUNTIME_CLASS");
    return w != nullptr && typeid(*w) == typeid(T);
}

}  // namespace fw
