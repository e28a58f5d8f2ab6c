/*
 * Pairs each music loop's output path with the function that renders it.
 */
#include "Music.h"
#include "Sounds.h"

namespace soundgen {

const std::vector<Recipe>& musicRecipes() {
    static const std::vector<Recipe> table = {
        {"Music/pw_home_01", homeLoop},
        {"Music/pw_battle_01", battleLoop},
    };
    return table;
}

} // namespace soundgen
