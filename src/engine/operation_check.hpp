#pragma once
// The check that every name the game calls an operation by resolves: each interface binding
// (button, slider, drag), each key binding, each delayed call waiting in the world, and each
// OperationName the program declares must find a script in the world that has the operation.
// Operations the game already calls but that are still to be built are listed as pending
// instead; a pending name that resolves, or that nothing calls any more, is reported too, so
// the list only ever shrinks to what is really missing.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class OperationName;
class World;

struct PendingOperation {
    std::string_view className;
    std::string_view operation;
    std::string_view builtWith;  // the feature that builds it
};

// One line per problem, naming where the name is used; empty when every name resolves.
// `declared`: the names called from code (the program's are OperationName::all()).
std::vector<std::string> checkOperationNames(World& world,
                                             std::span<const OperationName* const> declared,
                                             std::span<const PendingOperation> pending);

}  // namespace tf
