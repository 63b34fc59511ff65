/*
 * Picks the first run's language number from the locale variables, reading them through a
 * replaceable function so that the choice does not depend on the real environment.
 */
#include "career/system_language.hpp"

#include <cstdlib>

namespace tf::career {

EnvironmentReader processEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v) return std::nullopt;
        // Copied at once, because a later change to the environment may overwrite what getenv
        // points to.
        return std::string(v);
    };
}

int systemLanguage(const EnvironmentReader& env) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto v = env(name);
        if (v && !v->empty()) {
            locale = *v;
            break;
        }
    }
    // rfind from position 0 can match only at the start, so "fr_CA.UTF-8" gives 3, and an empty
    // locale matches nothing and gives 0.
    auto startsWith = [&](const char* prefix) { return locale.rfind(prefix, 0) == 0; };
    if (startsWith("fr")) return 3;
    if (startsWith("ru")) return 1;
    if (startsWith("it")) return 4;
    return 0;
}

}  // namespace tf::career
