#include "engine/behaviour.hpp"

#include "engine/world.hpp"

namespace tf {

void Behaviour::invoke(std::string_view operation, double delaySeconds) {
    world().invoke(*this, operation, delaySeconds);
}

void Behaviour::cancelInvoke(std::string_view operation) { world().cancelInvoke(*this, operation); }

bool Behaviour::isInvoking(std::string_view operation) const {
    return world().isInvoking(*this, operation);
}

const Clock& Behaviour::time() const { return world().clock(); }

Random& Behaviour::random() const { return world().random(); }

void Behaviour::detached() { world().cancelInvoke(*this, {}); }

}  // namespace tf
