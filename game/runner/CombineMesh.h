#pragma once
#include <memory>

#include "game/battle/ViewEntity.h"

namespace vr {
class Material;
class Mesh;
} // namespace vr

// Merges the meshes of its children into one mesh drawn by its own renderer (a fence of many
// posts becomes one draw); the children are switched off.
class CombineMesh : public ViewEntity {
    VR_COMPONENT(CombineMesh, ViewEntity)
public:
    static void Describe(vr::TypeBuilder<CombineMesh>& t);
    const std::shared_ptr<vr::Mesh>& mesh() const { return m_Mesh; }

    std::shared_ptr<vr::Material> mat;

protected:
    void awake() override;

private:
    void Combine();

    std::shared_ptr<vr::Mesh> m_Mesh;
};
