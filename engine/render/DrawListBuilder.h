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
// batches; fits the shadow map around the camera's view. One walk of the scene serves every
// camera of the frame: it also finds the cameras and the light, as Camera::allCameras and
// Light::main would with walks of their own.
class DrawListBuilder {
public:
    explicit DrawListBuilder(const Scene& scene);

    DrawList build(const Camera& camera, const Light* light) const;
    std::vector<ParticleDraw> particles(const Camera& camera, const std::shared_ptr<Texture>& defaultSprite) const;
    // Enabled cameras on active objects by depth, ties in scene order (Camera::allCameras).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The first enabled light on an active object (Light::main).
    Light* light() const { return light_; }
    static LightInfo lightInfo(const Light* light, const DrawList& list);
    // Orthographic light view-projection covering the camera's view up to `distance`.
    static Matrix4 fitShadow(const Camera& camera, Vector3 lightDirection, float distance, int mapSize);

private:
    // A renderer as this frame draws it, read once so culling, sorting and batching for each
    // camera touch no material lookups or scene objects.
    struct Item {
        const MeshRenderer* renderer;
        const Mesh* mesh;
        const Material* material;
        Matrix4 model;
        Bounds bounds;
        Color color;
        uint64_t materialKey;
        int queue;
        int layer;
        int triangles;
        bool blended; // transparent, or fading
        bool fading;
        bool castShadows, receiveShadows;
    };
    void add(const MeshRenderer& renderer, const Camera* viewer);
    void batch(std::vector<DrawBatch>& out, const std::vector<const Item*>& items, bool merge) const;

    std::vector<Item> items_;
    std::vector<const ParticleSystem*> particleSystems_;
    std::vector<Camera*> cameras_;
    Light* light_ = nullptr;
};

} // namespace vr
