// Small scenes built in code for the GL tests: orthographic cameras on the -z side looking
// along +z, unlit boxes and quads on chosen layers, and colour checks at image fractions.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "tests/support/CaptureConfig.h"

namespace vr::test {

constexpr int kContentLayer = 8; // what off-screen cameras look at; the screen sees layer 0
constexpr uint32_t layerMask(int layer) { return 1u << layer; }

// A square window keeps screen fractions and world units in step (orthographic size 1); on the
// desktop GL context or the ES one.
inline AppConfig smallWindow(bool es = false) {
    AppConfig config = captureConfig();
    config.window.width = 96;
    config.window.height = 96;
    config.window.openGlEs = es;
    return config;
}

// A 2 x 2 texture shown pixel for pixel (no filtering): its bottom row, then its top row.
inline std::shared_ptr<Texture> twoByTwo(Color bottomLeft, Color bottomRight, Color topLeft, Color topRight) {
    auto t = std::make_shared<Texture>(2, 2);
    t->setPixel(0, 0, bottomLeft);
    t->setPixel(1, 0, bottomRight);
    t->setPixel(0, 1, topLeft);
    t->setPixel(1, 1, topRight);
    t->filter = TextureFilter::Nearest;
    return t;
}

// Sees [-aspect, aspect] x [-1, 1] of the z = 0 plane.
inline Camera* addCamera(uint32_t mask, Color clear, std::shared_ptr<RenderTexture> target = nullptr) {
    auto* c = SceneObject::create("Camera")->addComponent<Camera>();
    c->transform().setPosition({0, 0, -5});
    c->orthographic = true;
    c->orthographicSize = 1;
    c->cullingMask = mask;
    c->backgroundColor = clear;
    c->targetTexture = std::move(target);
    return c;
}

inline MeshRenderer* addRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vector3 at,
                                 int layer) {
    SceneObject* o = SceneObject::create("Shape");
    o->setLayer(layer);
    o->transform().setPosition(at);
    auto* r = o->addComponent<MeshRenderer>();
    r->setMesh(std::move(mesh));
    r->setSharedMaterial(std::move(material));
    return r;
}

inline MeshRenderer* addBox(Vector3 at, float size, Color color, int layer) {
    return addRenderer(Primitives::box(Vector3(size)), Material::create(ShaderPreset::Unlit, color), at, layer);
}

// The pixel at a fraction of the image, from the bottom-left (texture rows run bottom-up).
inline Color pixelAt(const Texture& image, float fx, float fy) {
    return image.getPixel(int(fx * float(image.width() - 1) + 0.5f), int(fy * float(image.height() - 1) + 0.5f));
}

inline float colourDistance(Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

inline void expectColour(const Texture& image, float fx, float fy, Color want, const std::string& what) {
    const Color got = pixelAt(image, fx, fy);
    EXPECT_LE(colourDistance(got, want), 0.02f) << what << " at (" << fx << ", " << fy << "): got " << int(got.r * 255)
                                                << "," << int(got.g * 255) << "," << int(got.b * 255);
}

} // namespace vr::test
