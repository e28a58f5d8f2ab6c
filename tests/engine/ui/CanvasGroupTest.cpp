/*
 * Checks how a CanvasGroup hands alpha, raycast blocking and interactability down to what lies
 * below it. Groups nest, and each one combines with those above unless it is told to ignore them.
 * The tests build stretched panels under the fixture's root and read the outcome where it takes
 * effect: in the vertex colours of a batch, in pointer hits and clicks, and in a button's state
 * and tint. The last test sets the same flags from a template.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/assets/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"

using namespace vr;
using namespace vr::test;

namespace {

class CanvasGroupTest : public UiFixture {
protected:
    static Vector2 px(Vector2 units) { return Vector2(270, 480) + units * 0.5f; }

    // A full-canvas panel with a group, under `parent`.
    CanvasGroup* makeGroup(SceneObject* parent, const std::string& name, float alpha) {
        // Anchors from 0 to 1 with no extra size stretch the panel over its parent, so positions
        // given to children still count from the canvas centre.
        RectTransform* r = makeRect(parent, name, Vector2(0.f), Vector2(1.f), {0, 0}, {0, 0});
        auto* g = r->gameObject()->addComponent<CanvasGroup>();
        g->setAlpha(alpha);
        return g;
    }
    Button* makeButton(SceneObject* parent, Vector2 at, int* clicks) {
        Image* face = makeImage(parent, "Button", at, {300, 120});
        auto* b = face->gameObject()->addComponent<Button>();
        // Without a fade a tint change can be read right after the call that causes it, with no
        // frames in between.
        b->colors.fadeDuration = 0;
        // Keeps the caller's pointer, so the counter must outlive the button's clicks.
        b->onClick.addListener([clicks] { ++*clicks; });
        return b;
    }
    // Alpha of the vertices `g` put into this frame's commands (-1 when it drew nothing).
    float drawnAlpha(Graphic& g) {
        std::vector<UiDrawCommand> commands;
        CanvasBatcher::build(*canvas, {540, 960}, commands);
        // Batched vertices carry no link to their graphic, so it is found by position: its first
        // mesh vertex is moved to world space and matched within 1e-3. The graphic needs a
        // non-empty mesh, and another one sharing that corner could be taken for it.
        const Vector3 corner(g.gameObject()->transform().localToWorldMatrix() *
                             Vector4(g.mesh().front().position, 1.f));
        for (const UiDrawCommand& c : commands)
            for (const UiVertex& v : c.triangles)
                if (glm::length(v.position - corner) < 1e-3f) return v.color.a;
        return -1.f;
    }
};

TEST_F(CanvasGroupTest, AlphaMultipliesDownNestedGroupsIntoTheVertexColours) {
    struct Case {
        float outer, inner;
        bool innerIgnoresParents;
        float drawn; // of an image whose own alpha is 0.8
    };
    // The drawn alpha is outer x inner x 0.8, so 0.5 and 0.5 give 0.2. When the inner group
    // ignores its parents the outer factor drops out, giving 0.4, and even an outer alpha of 0
    // then leaves the image visible.
    const Case cases[] = {
        {1.f, 1.f, false, 0.8f},
        {0.5f, 1.f, false, 0.4f},
        {0.5f, 0.5f, false, 0.2f},
        {0.5f, 0.5f, true, 0.4f},
        {2.f, 0.5f, false, 0.4f}, // clamped to 1
        {0.f, 1.f, false, -1.f},  // faded out: not drawn at all
        {0.f, 1.f, true, 0.8f},
    };
    for (const Case& c : cases) {
        CanvasGroup* outer = makeGroup(root(), "Outer", c.outer);
        CanvasGroup* inner = makeGroup(outer->gameObject(), "Inner", c.inner);
        inner->setIgnoreParentGroups(c.innerIgnoresParents);
        Image* image = makeImage(inner->gameObject(), "Image", {0, 0}, {100, 100});
        image->setColor({1, 0.5f, 0.25f, 0.8f});
        EXPECT_NEAR(drawnAlpha(*image), c.drawn, 1e-5f) << c.outer << " " << c.inner << " " << c.innerIgnoresParents;
        // Clears the whole branch, because the next case puts an image on the same corner and
        // drawnAlpha would match an old one there.
        outer->gameObject()->destroyNow();
    }
}

TEST_F(CanvasGroupTest, FadingLeavesColourAndTheCachedMeshAlone) {
    CanvasGroup* group = makeGroup(root(), "Panel", 1.f);
    Image* image = makeImage(group->gameObject(), "Image", {0, 0}, {100, 100});
    image->setColor({0.2f, 0.4f, 0.6f, 1.f});
    for (float a : {1.f, 0.25f, 0.75f}) {
        group->setAlpha(a);
        EXPECT_NEAR(drawnAlpha(*image), a, 1e-5f);
    }
    // The group stands at 0.75 by now, yet the mesh still holds the image's own alpha of 1, so a
    // fade needs no mesh rebuild.
    EXPECT_EQ(image->mesh().front().color, image->color()) << "alpha is applied when batching";
    // A disabled group fades nothing; a group above a nested canvas fades it too.
    group->setEnabled(false);
    EXPECT_NEAR(drawnAlpha(*image), 1.f, 1e-5f);
    group->setEnabled(true);
    auto* nested = image->gameObject()->addComponent<Canvas>();
    nested->overrideSorting = true;
    std::vector<UiDrawCommand> commands;
    // Only the nested canvas is batched here, so the 0.75 must be found by looking above the
    // canvas itself.
    CanvasBatcher::build(*nested, {540, 960}, commands);
    ASSERT_FALSE(commands.empty());
    EXPECT_NEAR(commands[0].triangles[0].color.a, 0.75f, 1e-5f);
}

TEST_F(CanvasGroupTest, GroupsThatDoNotBlockRaycastsLetPointersThrough) {
    int backClicks = 0, frontClicks = 0;
    // Made before the overlay, so it lies underneath and gets the pointer only when the overlay
    // lets it through.
    makeButton(root(), {0, 0}, &backClicks);
    CanvasGroup* overlay = makeGroup(root(), "Overlay", 1.f);
    Button* front = makeButton(overlay->gameObject(), {0, 0}, &frontClicks);

    tap(px({0, 0}));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    overlay->setBlocksRaycasts(false);
    EXPECT_EQ(EventSystem::raycast(px({0, 0})).gameObject.get()->name(), "Button");
    // Both buttons carry the same name, so this check is the one that tells them apart.
    EXPECT_NE(EventSystem::raycast(px({0, 0})).gameObject.get(), front->gameObject());
    tap(px({0, 0}));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    // An inner group blocking again only counts when it ignores the one above.
    CanvasGroup* inner = front->gameObject()->addComponent<CanvasGroup>();
    // The inner group blocks by default, but the one above still says no, so the tap goes through
    // to the back button.
    tap(px({0, 0}));
    EXPECT_EQ(backClicks, 2);
    inner->setIgnoreParentGroups(true);
    tap(px({0, 0}));
    EXPECT_EQ(frontClicks, 2);
    EXPECT_EQ(backClicks, 2);
}

TEST_F(CanvasGroupTest, GroupsThatAreNotInteractableDisableTheControlsBelow) {
    int clicks = 0;
    CanvasGroup* outer = makeGroup(root(), "Outer", 1.f);
    CanvasGroup* inner = makeGroup(outer->gameObject(), "Inner", 1.f);
    Button* button = makeButton(inner->gameObject(), {0, 0}, &clicks);
    auto* face = button->targetGraphic();

    outer->setInteractable(false);
    // This answer includes the groups above; the next check reads the button's own flag, which
    // stays true so that the button recovers when the group does.
    EXPECT_FALSE(button->isInteractable());
    EXPECT_TRUE(button->interactable()) << "its own flag is untouched";
    EXPECT_EQ(face->tint(), button->colors.disabledColor) << "shown at once";
    tap(px({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventSystem::raycast(px({0, 0})).valid()) << "it still catches the touch";

    // The outer group is still off; cutting the inner one loose from it is enough to bring the
    // button back and recolour it without a new frame.
    inner->setIgnoreParentGroups(true);
    EXPECT_EQ(face->tint(), button->colors.normalColor);
    tap(px({0, 0}));
    EXPECT_EQ(clicks, 1);

    inner->setIgnoreParentGroups(false);
    // A disabled group counts as absent, so its refusal no longer reaches the button; enabling it
    // again below brings the refusal back.
    outer->setEnabled(false);
    EXPECT_TRUE(button->isInteractable());
    EXPECT_EQ(face->tint(), button->colors.normalColor);
    tap(px({0, 0}));
    EXPECT_EQ(clicks, 2);
    outer->setEnabled(true);
    EXPECT_EQ(face->tint(), button->colors.disabledColor);
}

TEST_F(CanvasGroupTest, TemplatesSetItsFlags) {
    const std::string json = R"({
      "name": "Dialog",
      "components": [{"type": "RectTransform", "sizeDelta": [600, 400]},
                     {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false,
                      "ignoreParentGroups": true}]})";
    auto prefab = Template::fromJson(json, "dialog.prefab");
    ASSERT_TRUE(prefab);
    auto* g = prefab->instantiate(&root()->transform())->getComponent<CanvasGroup>();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->alpha(), 0.5f);
    EXPECT_FALSE(g->interactable());
    EXPECT_FALSE(g->blocksRaycasts());
    EXPECT_TRUE(g->ignoreParentGroups());
    // The combined state equals the group's own values, since it ignores whatever lies above it.
    EXPECT_EQ(CanvasGroup::stateOf(*g->gameObject()), (CanvasGroup::State{0.5f, false, false}));
}

} // namespace
