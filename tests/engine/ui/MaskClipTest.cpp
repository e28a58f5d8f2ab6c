#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/RectMask.h"

using namespace vr;
using namespace vr::test;

namespace {

// Canvas units are half a pixel; the canvas centre is pixel (270, 480).
class MaskClipTest : public UiFixture {
protected:
    RectTransform* makeMask(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size) {
        RectTransform* r = makeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        r->gameObject()->addComponent<RectMask>();
        return r;
    }
    // The command that draws `g` (its first vertex), or null.
    const UiDrawCommand* commandOf(const std::vector<UiDrawCommand>& commands, Graphic& g) {
        const Vector3 corner(g.gameObject()->transform().localToWorldMatrix() *
                             Vector4(g.mesh().front().position, 1.f));
        for (const UiDrawCommand& c : commands)
            for (const UiVertex& v : c.triangles)
                if (glm::length(v.position - corner) < 1e-3f) return &c;
        return nullptr;
    }
    std::vector<UiDrawCommand> build() {
        UiSystem::tryCurrent()->layout();
        std::vector<UiDrawCommand> commands;
        CanvasBatcher::build(*canvas, {540, 960}, commands);
        return commands;
    }
};

struct ClipCase {
    const char* what;
    Graphic* graphic;
    bool clipped;
    std::array<int, 4> rect; // x, y, width, height in pixels
};

void expectClip(const UiDrawCommand* c, const ClipCase& want) {
    ASSERT_TRUE(c) << want.what << " drew nothing";
    EXPECT_EQ(c->clip, want.clipped) << want.what;
    if (!want.clipped) return;
    EXPECT_EQ((std::array<int, 4>{c->clipRect[0], c->clipRect[1], c->clipRect[2], c->clipRect[3]}), want.rect)
        << want.what;
}

TEST_F(MaskClipTest, MaskedGraphicsDrawInsideTheMasksScreenBox) {
    RectTransform* view = makeMask(root(), "View", {0, 0}, {400, 400});
    Image* frame = view->gameObject()->addComponent<Image>();
    Image* row = makeImage(view->gameObject(), "Row", {0, 0}, {400, 1200}); // runs far past the mask
    // A mask inside a mask clips to where both show.
    RectTransform* inner = makeMask(view->gameObject(), "Inner", {300, 0}, {400, 200});
    Image* deep = makeImage(inner->gameObject(), "Deep", {0, 0}, {800, 800});
    // Off the pixel grid: the box grows to whole pixels rather than cut into the edge.
    RectTransform* odd = makeMask(root(), "Odd", {1, 1}, {401, 401});
    Image* oddChild = makeImage(odd->gameObject(), "OddChild", {0, 0}, {100, 100});
    Image* free = makeImage(root(), "Free", {0, 0}, {100, 100});

    const auto commands = build();
    const ClipCase cases[] = {
        {"the mask's own image", frame, true, {170, 380, 200, 200}},
        {"a child longer than the mask", row, true, {170, 380, 200, 200}},
        {"inside two masks", deep, true, {320, 430, 50, 100}},
        {"a mask off the pixel grid", oddChild, true, {170, 380, 201, 201}},
        {"a sibling after the masks", free, false, {}},
    };
    for (const ClipCase& c : cases)
        expectClip(commandOf(commands, *c.graphic), c);
    // The child keeps its whole quad (up to pixel 780): the scissor, not the batcher, cuts it.
    float top = 0;
    for (const UiVertex& v : commandOf(commands, *row)->triangles)
        top = std::max(top, v.position.y);
    EXPECT_NEAR(top, 780.f, 1e-3f);
}

TEST_F(MaskClipTest, TheClipFollowsTheMaskAndGoesWithIt) {
    RectTransform* view = makeMask(root(), "View", {0, 0}, {400, 400});
    Image* row = makeImage(view->gameObject(), "Row", {0, 0}, {400, 1200});
    view->setAnchoredPosition({-200, 100});
    expectClip(commandOf(build(), *row), {"moved", row, true, {70, 430, 200, 200}});
    view->setSizeDelta({400, 100});
    expectClip(commandOf(build(), *row), {"shrunk", row, true, {70, 505, 200, 50}});
    view->gameObject()->getComponent<RectMask>()->setEnabled(false);
    expectClip(commandOf(build(), *row), {"mask disabled", row, false, {}});
}

} // namespace
