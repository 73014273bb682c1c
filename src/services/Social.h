#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/System.h"

namespace veil {

class World;

/// The social service, of which the game uses only the report that the app was opened.
class Social : public System {
public:
    static Social& ProvideLocal(World& world);

    virtual bool IsInitialized() const = 0;
    /// `onInit` runs on the main thread once the service has tried to start; `onHide` when the
    /// service covers or uncovers the game.
    virtual void Init(Action onInit, std::function<void(bool)> onHide) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace veil
