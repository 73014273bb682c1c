#pragma once

#include <string>

namespace veil {

/// What the game knows of itself and of the system it runs on.
namespace Application {

/// The identifier that the stores know the game by; a build setting.
const std::string& Identifier();
/// The running platform's name, as a store or service would ask for it.
const char* Platform();

}  // namespace Application

}  // namespace veil
