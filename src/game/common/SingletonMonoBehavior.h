#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/scene/Find.h"

namespace veil {

/// A component that is found where the scene has one and made where it has none, on first use of
/// `Instance`. A second copy is left alone and never becomes the instance.
template <class T>
class SingletonMonoBehavior : public Component {
public:
    static T& Instance() {
        if (!_instance) {
            _instance = FindComponent<T>();
            if (!_instance) _instance = &Object::Create(TypeName()).Add<T>();
        }
        return *_instance;
    }

private:
    /// The class's own name, without its namespace: "NativeTest".
    static std::string TypeName() {
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> full(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
        std::string name = status == 0 && full ? full.get() : typeid(T).name();
        const std::size_t scope = name.rfind("::");
        return scope == std::string::npos ? name : name.substr(scope + 2);
    }

    static inline Ref<T> _instance;
};

}  // namespace veil
