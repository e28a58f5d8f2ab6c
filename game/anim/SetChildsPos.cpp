/*
 * Keeps the local positions and rotations of the object's children in two parallel lists, matched
 * by child order, so a restore goes by index and not by which child it was.
 */
#include "game/anim/SetChildsPos.h"

#include "engine/core/SceneObject.h"

VR_REGISTER_COMPONENT(SetChildsPos);

void SetChildsPos::SaveChildsPos() {
    m_Positions.clear();
    m_Rotations.clear();
    for (const auto& c : gameObject()->children()) {
        m_Positions.push_back(c->transform().localPosition());
        m_Rotations.push_back(c->transform().localRotation());
    }
}

void SetChildsPos::SetChilds() {
    const auto& kids = gameObject()->children();
    // With nothing saved, no child is touched.
    for (size_t i = 0; i < kids.size() && i < m_Positions.size(); ++i) {
        kids[i]->transform().setLocalPosition(m_Positions[i]);
        kids[i]->transform().setLocalRotation(m_Rotations[i]);
    }
}
