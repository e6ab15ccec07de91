#pragma once
// The checks a play template must pass before a play can run on it: every footballer's configured
// states exist, the states that need a target object have one, his forced start state is one he
// owns, and no side has more footballers than there are shirt numbers. Runs on an instantiated
// template or prefab tree, woken or not.

#include <string>
#include <vector>

namespace platform {
class GameObject;
}

// One line per problem, naming the footballer; empty when the tree is sound.
std::vector<std::string> CheckPlayTemplate(const platform::GameObject& root);
