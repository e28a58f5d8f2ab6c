/*
 * Keeps the factory list in a function-local static, so registrations during static initialisation
 * find it already built.
 */
#include "engine/core/EngineSystem.h"

namespace vr {

std::vector<SystemFactory>& SystemRegistry::factories() {
    static std::vector<SystemFactory> list;
    return list;
}

bool SystemRegistry::add(int order, std::function<std::unique_ptr<EngineSystem>(Engine&)> create) {
    factories().push_back({order, std::move(create)});
    return true;
}

} // namespace vr
