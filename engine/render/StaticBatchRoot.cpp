#include "engine/render/StaticBatchRoot.h"

#include "engine/core/SceneObject.h"
#include "engine/render/StaticBatching.h"

namespace vr {

VR_REGISTER_COMPONENT(StaticBatchRoot);

void StaticBatchRoot::Describe(TypeBuilder<StaticBatchRoot>&) {}

// In start, not awake: a template's nested pieces and overrides are all in place by then.
void StaticBatchRoot::start() { StaticBatching::combine(*gameObject()); }

} // namespace vr
