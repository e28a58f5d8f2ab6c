/*
 * Turns a scene into draw lists: one walk in the constructor collects cameras, a light, particle
 * systems and renderers, then reads each drawable renderer into an item. build() and particles()
 * work from that shared snapshot for one camera at a time. build() culls the items, splits opaque
 * from blended, sorts and batches them, and fits the shadow map when the light casts shadows;
 * lightInfo() then packs the light with that list's shadow matrix. The snapshot holds raw
 * pointers, so the scene, meshes and materials must stay alive until the lists are drawn.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace vr {
namespace {

// What two items must share to be drawn by one call. The shadow flags are part of it because they
// are set per batch, not per instance.
struct BatchId {
    const Mesh* mesh;
    uint64_t material;
    bool cast, receive;
    bool operator==(const BatchId&) const = default;
};

struct BatchIdHash {
    size_t operator()(const BatchId& b) const {
        size_t h = std::hash<const void*>{}(b.mesh);
        h ^= b.material + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h ^ (size_t(b.cast) << 1) ^ size_t(b.receive);
    }
};

constexpr int kShadowMapSize = 1024; // matches the GL backend's map

// Exact-class match, as the scene's type lookups make it: the registered type first (a
// pointer compare), the language's only for the few that pass.
template <class T>
T* exactly(Component& c, const TypeInfo& type) {
    return &type == &typeOf<T>() && typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
}

} // namespace

DrawListBuilder::DrawListBuilder(const Scene& scene) {
    std::vector<const MeshRenderer*> renderers;
    const TypeInfo& meshRenderer = typeOf<MeshRenderer>();
    const TypeInfo& particleSystem = typeOf<ParticleSystem>();
    for (const auto& root : scene.roots())
        root->visit(false, [&](const SceneObject& o) {
            for (const auto& c : o.components()) {
                if (c->destroyed() || !c->enabled()) continue;
                const TypeInfo& type = c->type();
                if (type.isA(meshRenderer)) {
                    renderers.push_back(static_cast<const MeshRenderer*>(c.get()));
                } else if (type.isA(particleSystem)) {
                    const auto* p = static_cast<const ParticleSystem*>(c.get());
                    if (p->particleCount() > 0) particleSystems_.push_back(p);
                } else if (Camera* camera = exactly<Camera>(*c, type)) {
                    cameras_.push_back(camera);
                } else if (Light* light = exactly<Light>(*c, type); light && !light_) {
                    light_ = light;
                }
            }
            return true;
        });
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // What camera-facing renderers turn to: the main camera, as Camera::main finds it.
    const auto main = std::find_if(cameras_.begin(), cameras_.end(), [](Camera* c) { return c->isMain; });
    const Camera* viewer = main != cameras_.end() ? *main : cameras_.empty() ? nullptr : cameras_.front();
    // Items are built after the walk because camera-facing renderers need the viewer, which is
    // known only once the cameras are sorted.
    items_.reserve(renderers.size());
    for (const MeshRenderer* r : renderers) add(*r, viewer);
}

void DrawListBuilder::add(const MeshRenderer& r, const Camera* viewer) {
    const Mesh* mesh = r.mesh().get();
    const Material* m = r.activeMaterial();
    if (!mesh || !m || mesh->indices.empty()) return;
    const Matrix4 model = r.drawMatrix(viewer);
    const Color color = m->color();
    // An opaque material whose alpha has dropped below 1 is treated as blended: it moves to the
    // sorted transparent list, stops casting shadows and is drawn without depth writes.
    const bool fading = !m->transparent() && color.a < 1.f;
    items_.push_back({&r, mesh, m, model, mesh->bounds().transformed(model), color, m->batchKey(), m->renderQueue(),
                      r.gameObject()->layer(), int(mesh->triangleCount()), m->transparent() || fading, fading,
                      r.castShadows, r.receiveShadows});
}

// Appends items to out, starting a new batch when none matches. Items A B A A B give two batches
// when merging, and four (A, B, AA, B) when only neighbours may join.
void DrawListBuilder::batch(std::vector<DrawBatch>& out, const std::vector<const Item*>& items, bool merge) const {
    // merge: group by batch id wherever they are (opaque, shadows); else only neighbours
    // (transparent, which must keep its back-to-front order).
    std::unordered_map<BatchId, size_t, BatchIdHash> index;
    if (merge) index.reserve(items.size());
    for (const Item* item : items) {
        const Material& m = *item->material;
        const BatchId id{item->mesh, item->materialKey, item->castShadows, item->receiveShadows};
        DrawBatch* target = nullptr;
        if (merge) {
            auto it = index.find(id);
            // An equal key alone isn't taken as proof of an equal material; batchesWith() has the
            // last word, and on a mismatch the index is pointed at the new batch.
            if (it != index.end() && out[it->second].material->batchesWith(m)) target = &out[it->second];
        } else if (!out.empty() && out.back().mesh == id.mesh && out.back().material->batchesWith(m) &&
                   out.back().fade == item->fading && out.back().castShadows == id.cast &&
                   out.back().receiveShadows == id.receive) {
            target = &out.back();
        }
        if (!target) {
            // A position is stored, not a pointer, because push_back may move the batches.
            if (merge) index[id] = out.size();
            out.push_back({id.mesh, &m, {}, id.cast, id.receive, item->queue, 0, item->fading});
            target = &out.back();
        }
        target->instances.push_back({item->model, item->color});
    }
}

DrawList DrawListBuilder::build(const Camera& camera, const Light* light) const {
    DrawList list;
    const Frustum frustum = camera.frustum();
    const Vector3 eye = camera.transform().position();
    std::vector<const Item*> opaque;
    // Transparent ones with their distance, worked out once rather than in every comparison.
    std::vector<std::pair<float, const Item*>> transparent;
    for (const Item& item : items_) {
        if (!camera.seesLayer(item.layer) || !frustum.intersects(item.bounds)) {
            ++list.culled;
            continue;
        }
        if (item.blended) transparent.emplace_back(glm::length(item.bounds.center() - eye), &item);
        else opaque.push_back(&item);
        ++list.instances;
        list.triangles += item.triangles;
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item* a, const Item* b) { return a->queue < b->queue; });
    std::stable_sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) {
        // Queue comes before distance: an item at distance 5 in a lower queue is drawn before one
        // at distance 50 in a higher queue.
        return a.second->queue != b.second->queue ? a.second->queue < b.second->queue : a.first > b.first;
    });
    std::vector<const Item*> backToFront;
    backToFront.reserve(transparent.size());
    for (const auto& [distance, item] : transparent) backToFront.push_back(item);
    batch(list.batches, opaque, true);
    batch(list.batches, backToFront, false);

    if (light && light->shadows) {
        list.shadows = true;
        list.lightViewProjection = fitShadow(camera, light->direction(), light->shadowDistance, kShadowMapSize);
        const Frustum lightFrustum = Frustum::fromMatrix(list.lightViewProjection);
        std::vector<const Item*> casters;
        // Casters are picked from all the items, not from those in the camera's view: something
        // off screen can still drop its shadow into the picture. Blended items are left out.
        for (const Item& item : items_)
            if (item.castShadows && !item.blended && camera.seesLayer(item.layer) && lightFrustum.intersects(item.bounds))
                casters.push_back(&item);
        batch(list.shadowCasters, casters, true);
    }
    return list;
}

Matrix4 DrawListBuilder::fitShadow(const Camera& camera, Vector3 lightDirection, float distance, int mapSize) {
    // The slice ends at the shadow distance but stays at least one unit deep unless the far plane
    // cuts it: near 0.3 and distance 0 give 1.3.
    const float nearZ = camera.nearClipPlane, farZ = std::min(camera.farClipPlane, std::max(distance, nearZ + 1.f));
    // A sphere around the view slice keeps the map's size fixed as the camera turns, and
    // snapping its centre to whole texels keeps shadow edges from crawling.
    Vector3 corners[8];
    Vector3 centre(0.f);
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick right, top and far, so i = 5 is the bottom right corner of the
        // far end.
        corners[i] = camera.viewportToWorldPoint({float(i & 1), float((i >> 1) & 1), (i & 4) ? farZ : nearZ});
        centre += corners[i] / 8.f;
    }
    float radius = 0;
    for (const auto& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounding up to a sixteenth hides float noise in the radius, which would change the texel
    // size from frame to frame: 10.01 becomes 10.0625.
    radius = std::ceil(radius * 16.f) / 16.f;
    const Vector3 dir = glm::normalize(glm::length(lightDirection) > 1e-6f ? lightDirection : Vector3(0, -1, 0));
    // An up vector parallel to the light would give a degenerate view, so a nearly vertical light
    // uses z instead.
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // The light's eye sits at the origin rather than following the camera, so the texel grid stays
    // put in the world while the light's direction holds.
    Matrix4 view = glm::lookAtLH(Vector3(0.f), dir, up);
    Vector3 lightCentre = Vector3(view * Vector4(centre, 1.f));
    const float texel = 2.f * radius / float(mapSize);
    // Radius 32 on a 1024 map gives texels of 0.0625, so x = 1.3 snaps to 1.25.
    lightCentre.x = std::floor(lightCentre.x / texel) * texel;
    lightCentre.y = std::floor(lightCentre.y / texel) * texel;
    constexpr float kCasterReach = 60.f; // tall things behind the view still cast into it
    const Matrix4 proj = glm::orthoLH_NO(lightCentre.x - radius, lightCentre.x + radius, lightCentre.y - radius,
                                         lightCentre.y + radius, lightCentre.z - radius - kCasterReach,
                                         lightCentre.z + radius);
    return proj * view;
}

LightInfo DrawListBuilder::lightInfo(const Light* light, const DrawList& list) {
    LightInfo info;
    if (!light) return info;
    info.present = true;
    info.direction = glm::normalize(light->direction());
    info.color = light->color;
    info.intensity = light->intensity;
    // Taken from the list, not the light: shadows may be used only if build() fitted a matrix for
    // them.
    info.shadows = list.shadows;
    info.shadowStrength = light->shadowStrength;
    info.viewProjection = list.lightViewProjection;
    return info;
}

std::vector<ParticleDraw> DrawListBuilder::particles(const Camera& camera,
                                                     const std::shared_ptr<Texture>& defaultSprite) const {
    const Vector3 eye = camera.transform().position();
    const Vector3 right = camera.transform().right(), up = camera.transform().up();
    std::vector<std::pair<float, const ParticleSystem*>> order;
    for (const ParticleSystem* p : particleSystems_)
        if (camera.seesLayer(p->gameObject()->layer()))
            order.emplace_back(glm::length(p->transform().position() - eye), p);
    // Systems are sorted back to front by their own position; particles inside a system keep their
    // stored order.
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });

    std::vector<ParticleDraw> out;
    for (const auto& [dist, system] : order) {
        ParticleDraw draw;
        const Material* m = system->material.get();
        // The material's texture wins, then the default for soft sprites; null is left to the
        // backend, which binds plain white.
        draw.texture = m && m->mainTexture() ? m->mainTexture()
                       : system->sprite == ParticleSprite::Soft ? defaultSprite
                                                                : nullptr;
        draw.blend = m ? m->blendMode() : BlendMode::Alpha;
        const Color tint = m ? m->color() : Color{};
        draw.triangles.reserve(size_t(system->particleCount()) * 6);
        for (const Particle& p : system->particles()) {
            const Vector3 c = system->worldPosition(p);
            const float half = 0.5f * system->currentSize(p);
            const float a = p.rotation * math::kDeg2Rad;
            // The axes are the camera's right and up turned by the particle's rotation, so the
            // quad faces the camera: size 2 at 90 degrees gives ax = up and ay = -right.
            const Vector3 ax = (right * std::cos(a) + up * std::sin(a)) * half;
            const Vector3 ay = (up * std::cos(a) - right * std::sin(a)) * half;
            Color col = system->currentColor(p);
            col = {col.r * tint.r, col.g * tint.g, col.b * tint.b, col.a * tint.a};
            const UiVertex v0{c - ax - ay, {0, 0}, col}, v1{c - ax + ay, {0, 1}, col}, v2{c + ax + ay, {1, 1}, col},
                v3{c + ax - ay, {1, 0}, col};
            draw.triangles.insert(draw.triangles.end(), {v0, v1, v2, v0, v2, v3});
        }
        out.push_back(std::move(draw));
    }
    return out;
}

} // namespace vr
