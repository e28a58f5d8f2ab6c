#pragma once
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace vr {

class Scene;
class MeshRenderer;
class ParticleSystem;
class Light;

// The CPU half of a frame: finds what a camera sees, culls it, and groups it into instanced
// batches; fits the shadow map around the camera's view.
class DrawListBuilder {
public:
    explicit DrawListBuilder(const Scene& scene);

    DrawList build(const Camera& camera, const Light* light) const;
    std::vector<ParticleDraw> particles(const Camera& camera, const std::shared_ptr<Texture>& defaultSprite) const;
    static LightInfo lightInfo(const Light* light, const DrawList& list);
    // Orthographic light view-projection covering the camera's view up to `distance`.
    static Matrix4 fitShadow(const Camera& camera, Vector3 lightDirection, float distance, int mapSize);

private:
    struct Item {
        const MeshRenderer* renderer;
        Matrix4 model;
        Bounds bounds;
    };
    void batch(std::vector<DrawBatch>& out, const std::vector<const Item*>& items, bool merge) const;

    std::vector<Item> items_;
    std::vector<const ParticleSystem*> particleSystems_;
};

} // namespace vr
