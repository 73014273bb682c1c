/*
 * Gives the identifier set at build time and a fixed platform name.
 */
#include "engine/core/Application.h"

namespace veil::Application {

const std::string& Identifier() {
    static const std::string identifier = VEILSKIN_APP_ID;
    return identifier;
}

const char* Platform() { return "Linux"; }

}  // namespace veil::Application
