#pragma once

#include <string>

#include "engine/scene/System.h"

namespace veil {

class World;

/// The operating system's version and its run-time permissions.
class Permissions : public System {
public:
    static Permissions& ProvideLocal(World& world);

    /// The system's API level, as phones count it.
    virtual int ApiLevel() const = 0;
    virtual bool HasPermission(const std::string& permission) const = 0;
    /// Asks the user; the answer comes later, if at all.
    virtual void RequestPermission(const std::string& permission) = 0;
};

}  // namespace veil
