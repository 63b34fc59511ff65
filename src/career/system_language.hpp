#pragma once
// The language a first run starts in, from the environment's locale.
#include <functional>
#include <optional>
#include <string>

namespace tf::career {

// Reads an environment variable; empty when unset. Tests substitute their own.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;
EnvironmentReader processEnvironment();

// LC_ALL, then LC_MESSAGES, then LANG (the first that is set and not empty): "fr*" French (3),
// "ru*" Russian (1), "it*" Italian (4), anything else English (0). A Portuguese system starts
// in English, as the game always has; the player can switch in the menu.
int systemLanguage(const EnvironmentReader& env = processEnvironment());

}  // namespace tf::career
