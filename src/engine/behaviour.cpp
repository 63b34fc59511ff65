/*
 * Lets scripts be called by name and passes their delayed calls on to the world. Each
 * OperationName lists itself while it lives, so all() can walk them. A named call finds the script
 * by class, then asks that script to run the operation.
 */
#include "engine/behaviour.hpp"

#include "engine/world.hpp"

namespace tf {

namespace {
// Built inside the first OperationName's constructor, so it exists during static initialisation in
// any file and is destroyed after the names that use it.
std::vector<const OperationName*>& operationNameList() {
    static std::vector<const OperationName*> names;
    return names;
}
}  // namespace

OperationName::OperationName(std::string_view className, std::string_view operation)
    : className_(className), operation_(operation) {
    operationNameList().push_back(this);
}

OperationName::~OperationName() {
    std::erase(operationNameList(), this);
}

const std::vector<const OperationName*>& OperationName::all() {
    return operationNameList();
}

bool Behaviour::hasOperation(std::string_view operation) const {
    for (std::string_view name : operationNames())
        if (name == operation) return true;
    return false;
}

bool Behaviour::callOn(const OperationName& name) const {
    Behaviour* script = world().findScript(name.className());
    return script && script->call(name.operation());
}

void Behaviour::invokeNamed(std::string_view operation, double delaySeconds) {
    world().invoke(*this, operation, delaySeconds);
}

void Behaviour::cancelNamed(std::string_view operation) {
    world().cancelInvoke(*this, operation);
}

bool Behaviour::isInvokingNamed(std::string_view operation) const {
    return world().isInvoking(*this, operation);
}

const Clock& Behaviour::time() const {
    return world().clock();
}

Random& Behaviour::random() const {
    return world().random();
}

// Pending calls are dropped here, so an override must call this one too.
void Behaviour::detached() {
    world().cancelInvoke(*this, {});
}

}  // namespace tf
