#pragma once

#include <string>

#include "engine/scene/System.h"

namespace veil {

class World;

/// Hands a link, such as a store page, to the system to open.
class Links : public System {
public:
    static Links& ProvideLocal(World& world);

    virtual void Open(const std::string& link) = 0;
};

/// Opens nothing: each link is logged, so that a run without a desktop can tell what was asked.
class LocalLinks : public Links {
public:
    void Open(const std::string& link) override;
};

}  // namespace veil
