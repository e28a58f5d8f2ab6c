#pragma once
#include "engine/core/Component.h"

namespace vr {

// Marks a subtree of level geometry that never moves: on its first frame its mesh renderers
// are merged by material (see StaticBatching), so the whole subtree costs a few draw calls.
class StaticBatchRoot : public Component {
    VR_COMPONENT(StaticBatchRoot, vr::Component)
public:
    static void Describe(TypeBuilder<StaticBatchRoot>& t);

protected:
    void start() override;
};

} // namespace vr
