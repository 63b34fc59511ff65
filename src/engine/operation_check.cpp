/*
 * Walks the places where an operation is called by name and collects one line of text for each
 * name that does not resolve in the world. Interface bindings, key bindings, delayed calls and
 * declared names go through one Checker, whose lookups all end in unresolved, where a pending name
 * is noted as used instead of reported. The pending list is examined last, because it needs the
 * uses gathered by the earlier passes. The world is only queried, and problems come back in the
 * order they were found.
 */
#include "engine/operation_check.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/behaviour.hpp"
#include "engine/key_bindings.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace tf {

namespace {

class Checker {
  public:
    Checker(World& world, std::span<const OperationName* const> declared,
            std::span<const PendingOperation> pending)
        : world_(world), declared_(declared), pending_(pending) {}

    // A missing target object is reported even for a pending operation, since building the
    // operation would not supply the object.
    void binding(const OperationBinding& b, const std::string& where) {
        if (b.function || b.operation.empty()) return;  // engine-side controls, or unbound
        if (world_.ui().resolve(b)) return;
        const std::string cls = b.className.empty() ? "(any script)" : b.className;
        if (!b.object) {
            problem(where + ": " + cls + "." + b.operation + " is bound to no object");
            return;
        }
        unresolved(where, b.className, b.operation, " on \"" + b.object->name() + "\"");
    }

    // The path in a report is built on the way down. The root starts with an empty path, so a
    // child "menu" holding "play" is reported as "menu/play", without a leading slash.
    void uiTree(const UiNode& node, const std::string& here) {
        if (node.button) binding(node.button->onClick, "button " + here);
        if (node.slider) binding(node.slider->onChange, "slider " + here);
        if (node.drag) {
            binding(node.drag->press, "drag " + here + " (press)");
            binding(node.drag->drag, "drag " + here + " (drag)");
            binding(node.drag->release, "drag " + here + " (release)");
        }
        for (const auto& child : node.children())
            uiTree(*child, here.empty() ? child->name() : here + "/" + child->name());
    }

    void declared(const OperationName& name) {
        if (OperationName::TableLookup table = name.ownTable()) {
            // A delayed call of the caller's own operation: its table decides, shown or not.
            if (!table(name.operation()))
                unresolved("delayed call", name.className(), name.operation(), "");
            // The table's answer is final: the script need not be in the world, so findScript is
            // not asked.
            return;
        }
        const Behaviour* script = world_.findScript(name.className());
        if (script && script->hasOperation(name.operation())) return;
        unresolved("call by name", name.className(), name.operation(), "");
    }

    void delayed(const Behaviour& script, std::string_view operation) {
        if (script.hasOperation(operation)) return;
        unresolved("delayed call", script.className(), operation, "");
    }

    // Must run after the other passes. Before them usedPending_ is empty, and an entry used only
    // by a button, key or delayed call would be reported as called nowhere.
    void pendingList() {
        for (const PendingOperation& p : pending_) {
            const Behaviour* script = world_.findScript(p.className);
            if (script && script->hasOperation(p.operation)) {
                problem("pending " + qualified(p.className, p.operation) +
                        " is built: take it off the pending list");
                // A built entry gets this one report; whether it is still called no longer
                // matters.
                continue;
            }
            const bool called =
                std::any_of(declared_.begin(), declared_.end(), [&](const OperationName* n) {
                    return n->className() == p.className && n->operation() == p.operation;
                });
            // Covers uses that are not in declared_: unresolved recorded them when a binding or
            // delayed call failed to resolve.
            const bool bound =
                usedPending_.count({std::string(p.className), std::string(p.operation)}) > 0;
            if (!called && !bound)
                problem("pending " + qualified(p.className, p.operation) +
                        " is called nowhere: take it off the pending list");
        }
    }

    std::vector<std::string> problems;

  private:
    static std::string qualified(std::string_view cls, std::string_view op) {
        return std::string(cls) + "." + std::string(op);
    }
    bool isPending(std::string_view cls, std::string_view op) const {
        return std::any_of(pending_.begin(), pending_.end(), [&](const PendingOperation& p) {
            return p.className == cls && p.operation == op;
        });
    }
    // An empty class name cannot match a pending entry, so a binding open to any script is
    // reported even if its operation is pending for some class.
    void unresolved(const std::string& where, std::string_view cls, std::string_view op,
                    const std::string& on) {
        if (!cls.empty() && isPending(cls, op)) {
            usedPending_.insert({std::string(cls), std::string(op)});
            return;
        }
        const std::string name =
            cls.empty() ? "(any script)." + std::string(op) : qualified(cls, op);
        // Separates two causes: the script is present but lacks the operation, or no script of
        // that class is in the world.
        const bool classThere = !cls.empty() && world_.findScript(cls);
        problem(where + ": " + name + on +
                (cls.empty() || classThere ? " is no operation" : " has no script in the scene"));
    }
    // The same line can arise twice, for example from two delayed calls of one operation; only the
    // first is kept.
    void problem(std::string line) {
        if (std::find(problems.begin(), problems.end(), line) == problems.end())
            problems.push_back(std::move(line));
    }

    World& world_;
    std::span<const OperationName* const> declared_;
    std::span<const PendingOperation> pending_;
    std::set<std::pair<std::string, std::string>> usedPending_;
};

}  // namespace

std::vector<std::string> checkOperationNames(World& world,
                                             std::span<const OperationName* const> declared,
                                             std::span<const PendingOperation> pending) {
    Checker check(world, declared, pending);
    check.uiTree(world.ui().root(), "");
    for (const std::string& key : world.keys().keys())
        if (const OperationBinding* b = world.keys().find(key)) check.binding(*b, "key " + key);
    world.forEachDelayedCall(
        [&](const Behaviour& script, std::string_view op) { check.delayed(script, op); });
    for (const OperationName* name : declared) check.declared(*name);
    check.pendingList();
    // A member of a local is not moved implicitly on return, so without std::move the list would
    // be copied.
    return std::move(check.problems);
}

}  // namespace tf
