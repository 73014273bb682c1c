#pragma once

#include "engine/scene/Component.h"

namespace veil {

/// Keeps the first live component of type T as `Instance` and destroys the object of any later
/// copy. A derived class may declare a creation step of its own in place of this one; the
/// clearing of `Instance` at destruction stays.
template <class T>
class Singleton : public Component {
public:
    /// Empty before the first copy is created and once it is gone.
    static inline Ref<T> Instance;

    /// Runs on the kept copy as it is created.
    virtual void Init() {}

protected:
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (!Instance) {
            Instance = self;
            Init();
        } else if (Instance.Get() != self) {
            Owner().Destroy();
        }
    }
    void OnDestroy() override {
        if (Instance.Get() == static_cast<T*>(this)) Instance = nullptr;
    }
};

}  // namespace veil
