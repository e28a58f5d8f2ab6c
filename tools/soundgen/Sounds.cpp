/*
 * Joins the UI and battle tables into one list, built on the first call and shared afterwards.
 */
#include "Sounds.h"

namespace soundgen {

const std::vector<Recipe>& effectRecipes() {
    static const std::vector<Recipe> table = [] {
        std::vector<Recipe> all = uiRecipes();
        const auto& battle = battleRecipes();
        all.insert(all.end(), battle.begin(), battle.end());
        return all;
    }();
    return table;
}

} // namespace soundgen
