#pragma once
#include <vector>

#include "Synth.h"

namespace soundgen {

// One file to make: its resource path below assets/ (without ".wav") and its recipe.
struct Recipe {
    const char* path;
    Buffer (*make)();
};

// The build lists the outputs by reading the {"path", ...} lines of these tables.
const std::vector<Recipe>& uiRecipes();
const std::vector<Recipe>& battleRecipes();
// Every one-shot: the UI folder's, then the battle folder's.
const std::vector<Recipe>& effectRecipes();
const std::vector<Recipe>& musicRecipes();

} // namespace soundgen
