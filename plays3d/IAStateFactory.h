#pragma once
// A footballer creates each of his states by its ActionType: one creator per value, in a table.

#include <memory>

#include "plays3d/IAStatus.h"
#include "plays3d/IATypes.h"

// The new state of that value; nullptr for None or a value outside the enumeration.
std::unique_ptr<IAStatus> CreateIAState(ActionType type);
bool IsKnownIAState(ActionType type);
