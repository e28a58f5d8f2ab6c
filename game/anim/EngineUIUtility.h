#pragma once

namespace vr {
class RectTransform;
}

class EngineUIUtility {
public:
    // Anchors (0, 0) to (1, 1) with no insets: the rect covers its parent.
    static void SetUIStretchAll(vr::RectTransform* rt);
};
