/*
 * Registers ContactLog, which the physics tests attach to objects, as a component.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace vr::test {
VR_REGISTER_COMPONENT(ContactLog);
} // namespace vr::test
