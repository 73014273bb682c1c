#include "services/Links.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil {

Links& Links::ProvideLocal(World& world) { return world.Provide<Links, LocalLinks>(); }

void LocalLinks::Open(const std::string& link) { Log::Info("Link: {}", link); }

}  // namespace veil
