#pragma once
// Operations the game already calls by name whose script or operation is still to be built.
// Until it is, each such call does nothing. The feature that builds an operation takes its line
// off this table: the binding test (tests/scenarios/operation_names_test.cpp) requires every
// other name to resolve, and fails while a name that resolves, or that nothing calls any more,
// is still listed here.
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/behaviour.hpp"
#include "engine/operation_check.hpp"

namespace tf::content {

// A list rather than an array, so that it may also be empty.
inline constexpr std::initializer_list<PendingOperation> kPendingOperations = {};

// The check of the whole program's names against a built scene.
inline std::vector<std::string> checkSceneOperationNames(World& world) {
    return checkOperationNames(world, OperationName::all(),
                               std::span(kPendingOperations.begin(), kPendingOperations.size()));
}

}  // namespace tf::content
