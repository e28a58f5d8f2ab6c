/*
 * Checks UI effects on images, texts and a counting number: icons, fades, colour swings and a
 * looping sound. The tests build a small widget tree, start the effect and step frames, then read
 * colours, active flags and callback lists. Fades remember the alphas found at Init, and a later
 * show returns to those. Colour swings are written once and run for both widget types through a
 * table of factories. Where a component reads its settings on activation, its host is kept
 * inactive until they are set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/anim/NumShow.h"
#include "game/anim/NumShowAudioPlay.h"
#include "game/anim/RewardIcon.h"
#include "game/anim/UIElementAlpha.h"
#include "game/anim/UIImageColorPingPong.h"
#include "game/anim/UITextPingPongAnim.h"
#include "game/res/AudioController.h"
#include "tests/game/anim/WidgetFixture.h"

using namespace vr;

namespace {

class UIEffectWidgetsTest : public vr::test::WidgetTest {
protected:
    // One channel that is NaN or infinite is enough to fail, so a division by a zero duration
    // shows up whichever channel it reaches.
    static bool finite(Color c) {
        return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
    }
};

TEST_F(UIEffectWidgetsTest, RewardIconShowsTheSpriteOnItsImage) {
    SceneObject* own = uiObject("Own");
    auto* ownImage = own->addComponent<Image>();
    auto* icon = own->addComponent<RewardIcon>();
    const auto coin = Sprite::roundedRect(8, 8, 2);
    // No image has been assigned to the icon, so it falls back to the Image on its own object.
    icon->SetIcon(coin);
    EXPECT_EQ(ownImage->sprite(), coin);

    SceneObject* framed = uiObject("Framed");
    framed->addComponent<Image>();
    auto* inner = uiObject("Inner", framed)->addComponent<Image>();
    auto* other = framed->addComponent<RewardIcon>();
    other->image = inner;
    other->SetIcon(coin);
    EXPECT_EQ(inner->sprite(), coin);
    // An assigned image takes precedence, and the one on the icon's own object must not receive
    // the sprite as well.
    EXPECT_EQ(framed->getComponent<Image>()->sprite(), nullptr);
    // A null sprite is passed on and clears the picture; it is not ignored.
    other->SetIcon(nullptr);
    EXPECT_EQ(inner->sprite(), nullptr);

    uiObject("Blank")->addComponent<RewardIcon>()->SetIcon(coin); // no image: nothing to show
}

// Two panels with their own alphas: an image and a text at 0.5, and an image at 0.3.
class ElementAlphaTest : public UIEffectWidgetsTest {
protected:
    SceneObject* first = uiObject("First");
    Image* firstImage = first->addComponent<Image>();
    Text* firstText = uiObject("Label", first)->addComponent<Text>();
    SceneObject* second = uiObject("Second");
    Image* secondImage = second->addComponent<Image>();
    UIElementAlpha* fades = SceneObject::create("Fades")->addComponent<UIElementAlpha>();
    std::vector<int> shows, hides;

    void SetUp() override {
        UIEffectWidgetsTest::SetUp();
        firstImage->setColor({1, 1, 1, 0.8f});
        firstText->setColor({0, 0, 0, 0.5f});
        secondImage->setColor({1, 0, 0, 0.3f});
    }
    void init(float showTime, float hideTime) {
        // The null in the middle is deliberate. Skipped entries leave no gap, so the second panel
        // has index 1 in Show, Hide and the callbacks, not 2.
        fades->Init({&first->transform(), nullptr, &second->transform()}, showTime, hideTime,
                    [this](int i) { shows.push_back(i); }, [this](int i) { hides.push_back(i); });
    }
};

TEST_F(ElementAlphaTest, EachElementFadesBackToItsOwnAlphas) {
    init(0.2f, 0.2f);
    ASSERT_EQ(fades->m_UIElements.size(), 2u); // the missing one is skipped
    // The stored alphas are those from SetUp, not 1. They are what a fade-in has to end on, even
    // after a hide has taken the widgets to 0.
    EXPECT_EQ(fades->m_UIElements[0].imgAlphas, std::vector<float>{0.8f});
    EXPECT_EQ(fades->m_UIElements[0].txtAlphas, std::vector<float>{0.5f});
    EXPECT_EQ(fades->m_UIElements[1].imgAlphas, std::vector<float>{0.3f});

    fades->Hide(0);
    fades->Hide(1);
    // A fade of 0.2 s takes 12 frames, so 20 leave room for the end step and the callback.
    frames(20);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    fades->Show(1);
    EXPECT_EQ(secondImage->color().a, 0.f) << "a show starts from nothing";
    frames(20);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FLOAT_EQ(secondImage->color().a, 0.3f);
    // Only the alpha may change in a fade: the panel is red, so its green must still be 0.
    EXPECT_EQ(secondImage->color().g, 0.f);
    fades->Show(0);
    frames(20);
    EXPECT_FLOAT_EQ(firstImage->color().a, 0.8f);
    EXPECT_FLOAT_EQ(firstText->color().a, 0.5f);
    EXPECT_EQ(shows, (std::vector<int>{1, 0}));
    // Both hides end at about the same time and their order is not part of the rule, so the list
    // is sorted before the comparison.
    std::sort(hides.begin(), hides.end());
    EXPECT_EQ(hides, (std::vector<int>{0, 1}));
}

TEST_F(ElementAlphaTest, HideCanLeaveTheElementActive) {
    init(0.2f, 0.2f);
    // Has to be set before the hide ends, because that is when the object would be switched off.
    fades->HideOnHideAnimEnd = false;
    fades->Hide(1);
    frames(20);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(secondImage->color().a, 0.f);
    EXPECT_EQ(hides, std::vector<int>{1});
}

TEST_F(ElementAlphaTest, ShowDuringAHideWins) {
    init(0.2f, 0.2f);
    fades->Hide(1);
    // Five of the 12 frames leave the hide unfinished, with the alpha part of the way down. The
    // show must still end on 0.3 from Init and not on the alpha at which it took over.
    frames(5);
    fades->Show(1);
    frames(30);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FLOAT_EQ(secondImage->color().a, 0.3f);
    EXPECT_EQ(shows, std::vector<int>{1});
    EXPECT_TRUE(hides.empty()) << "the hide was cut short";

    // The same in reverse: the show is cut short, so its list keeps the one entry from before and
    // the hide reports its end.
    fades->Show(1);
    frames(5);
    fades->Hide(1);
    frames(30);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(shows, std::vector<int>{1});
    EXPECT_EQ(hides, std::vector<int>{1});
}

TEST_F(ElementAlphaTest, ZeroTimesAndMissingElementsStillFinish) {
    init(0, 0);
    fades->Hide(1);
    frames(2);
    EXPECT_FALSE(second->activeSelf());
    fades->Show(1);
    frames(2);
    EXPECT_FLOAT_EQ(secondImage->color().a, 0.3f);
    // With a duration of 0 the progress could become 0/0, and a NaN alpha would stay in the
    // colour.
    EXPECT_TRUE(finite(secondImage->color()));
    EXPECT_EQ(shows, std::vector<int>{1});
    EXPECT_EQ(hides, std::vector<int>{1});

    // Index 0 still exists in the list, but its transform is gone. Like the indices -1 and 7, it
    // has to be passed over without a callback.
    first->destroyNow();
    fades->Show(0);
    fades->Hide(0);
    fades->Show(-1);
    fades->Hide(7);
    frames(2);
    EXPECT_EQ(shows.size(), 1u);
    EXPECT_EQ(hides.size(), 1u);

    auto* none = SceneObject::create("None")->addComponent<UIElementAlpha>();
    // An empty list and absent callbacks are valid input; Show and Hide then find nothing at index
    // 0.
    none->Init(std::vector<Transform*>{}, 0.2f, 0.2f);
    none->Show(0);
    none->Hide(0);
    EXPECT_TRUE(none->m_UIElements.empty());
}

// One colour swing per widget type: what it tints and where the player sees the colour.
struct Swing {
    const char* name;
    std::function<ColorPingPongAnim*(SceneObject* host)> make;
    std::function<Color()> shown;
};

class ColourSwingTest : public UIEffectWidgetsTest {
protected:
    // Filled by the factory of the matching swing and read by its shown function, so make has to
    // run before shown. A later make replaces the pointer.
    Image* image = nullptr;
    Text* text = nullptr;

    std::vector<Swing> swings() {
        return {
            {"image",
             [this](SceneObject* host) {
                 image = uiObject("Glow", host)->addComponent<Image>(); // found in the subtree
                 return host->addComponent<UIImageColorPingPong>();
             },
             [this] { return image->color(); }},
            {"text",
             [this](SceneObject* host) {
                 text = uiObject("Label", host)->addComponent<Text>();
                 return host->addComponent<UITextPingPongAnim>();
             },
             [this] { return text->color(); }},
        };
    }
    // Green of the shown colour after each of the next n frames.
    std::vector<float> greens(const Swing& s, int n) {
        std::vector<float> g;
        for (int i = 0; i < n; ++i) {
            engine.frame();
            g.push_back(s.shown().g);
        }
        return g;
    }
    static float lowest(const std::vector<float>& v) { return *std::min_element(v.begin(), v.end()); }
    static float highest(const std::vector<float>& v) { return *std::max_element(v.begin(), v.end()); }
};

TEST_F(ColourSwingTest, SwingsToTheTargetAndBackEachHalfPeriodWhilePlaying) {
    for (const Swing& s : swings()) {
        SceneObject* host = uiObject(s.name);
        // While the host is inactive the component does not start, which leaves time to set the
        // period and to turn selfStart off.
        host->setActive(false);
        ColorPingPongAnim* pong = s.make(host);
        pong->period = 0.5f;
        pong->selfStart = false;
        host->setActive(true);
        frames(20);
        EXPECT_EQ(s.shown(), (Color{1, 1, 1, 1})) << s.name << ": waits for Play";
        EXPECT_FALSE(pong->Playing());

        pong->Play();
        EXPECT_TRUE(pong->Playing());
        // Half of 0.5 s is 15 frames, and a window of 17 leaves slack for the turn. The first
        // window contains the target with green 0, the next the white start, and the third the
        // target again. The ends are compared exactly, so both must really be written.
        EXPECT_EQ(lowest(greens(s, 17)), 0.f) << s.name;
        EXPECT_EQ(highest(greens(s, 17)), 1.f) << s.name;
        EXPECT_EQ(lowest(greens(s, 17)), 0.f) << s.name << ": and again";

        pong->Stop();
        EXPECT_FALSE(pong->Playing());
        const Color held = s.shown();
        frames(40);
        EXPECT_EQ(s.shown(), held) << s.name;
    }
}

TEST_F(ColourSwingTest, ZeroPeriodFlipsBetweenTheEnds) {
    for (const Swing& s : swings()) {
        ColorPingPongAnim* pong = s.make(uiObject(s.name));
        // Nothing calls Play here; the swing starts by itself. A period of 0 leaves no time
        // between the ends, so no mixed colour may appear, but both ends must still be seen.
        pong->period = 0;
        std::vector<Color> seen;
        for (int i = 0; i < 12; ++i) {
            engine.frame();
            seen.push_back(s.shown());
        }
        for (const Color& c : seen) EXPECT_TRUE(c == pong->fromColor || c == pong->toColor) << s.name;
        EXPECT_NE(std::find(seen.begin(), seen.end(), pong->toColor), seen.end()) << s.name;
        EXPECT_NE(std::find(seen.begin(), seen.end(), pong->fromColor), seen.end()) << s.name;
    }
}

TEST_F(ColourSwingTest, WithoutATargetNothingBreaks) {
    auto* imagePong = uiObject("NoImage")->addComponent<UIImageColorPingPong>();
    auto* textPong = uiObject("NoText")->addComponent<UITextPingPongAnim>();
    frames(40);
    // A swing without a widget goes on running and simply tints nothing, so its state and Stop
    // work as usual.
    EXPECT_TRUE(imagePong->Playing());
    EXPECT_TRUE(textPong->Playing());
    imagePong->Stop();
    textPong->Stop();
}

TEST_F(UIEffectWidgetsTest, ImageSwingTintsItsOwnMaterialCopy) {
    const auto shared = Material::create(ShaderPreset::Unlit, Color{});
    SceneObject* host = uiObject("Glow");
    // Inactive until m_Image and the period are set, so that the swing starts with this image and
    // this speed.
    host->setActive(false);
    auto* image = uiObject("Face", host)->addComponent<Image>();
    auto* neighbour = uiObject("Neighbour")->addComponent<Image>();
    image->setMaterial(shared);
    neighbour->setMaterial(shared);
    auto* pong = host->addComponent<UIImageColorPingPong>();
    pong->m_Image = image;
    pong->period = 0.5f;
    host->setActive(true);
    // Eight of the 15 frames to the target: the green has dropped below 1 and the swing has not
    // yet turned back.
    frames(8);
    ASSERT_TRUE(image->material());
    // Tinting the material that both images share would colour the neighbour as well, so the image
    // must have received a copy. Its tint follows the image colour, while the shared material
    // stays white.
    EXPECT_NE(image->material(), shared);
    EXPECT_EQ(neighbour->material(), shared);
    EXPECT_LT(image->color().g, 1.f);
    EXPECT_EQ(image->material()->color(), image->color());
    EXPECT_EQ(shared->color(), (Color{1, 1, 1, 1}));

    // An image that starts without a material has nothing to copy, so a new one has to be created
    // before it can be tinted.
    auto* bare = uiObject("Bare")->addComponent<Image>();
    bare->gameObject()->addComponent<UIImageColorPingPong>();
    frames(8);
    ASSERT_TRUE(bare->material()) << "one made for it";
    EXPECT_LT(bare->color().g, 1.f);
    EXPECT_EQ(bare->material()->color(), bare->color());
}

TEST_F(UIEffectWidgetsTest, CountingNumberLoopsTheGrowSoundUntilItLands) {
    SceneObject* label = uiObject("Coins");
    auto* text = label->addComponent<Text>();
    auto* num = label->addComponent<NumShow>();
    ASSERT_TRUE(std::dynamic_pointer_cast<NumShowAudioPlay>(num->audioPlay)) << "the default sound";
    num->Init(0, "", "", 0);
    AudioController* player = AudioController::instance();
    ASSERT_TRUE(player);
    num->num(20);
    // After five frames the number is still counting, so its sound must be in the player's list,
    // and just once although the number has changed several times.
    frames(5);
    ASSERT_EQ(player->activeList().size(), 1u);
    // The list owns the source and this is a plain pointer into it, so it is used only while the
    // count is still running.
    AudioSource* sound = player->activeList()[0].get();
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(sound->loop());
    EXPECT_EQ(sound->clip()->path(), "Shared/UI/Sound/sound_grow_ui");
    frames(20);
    EXPECT_EQ(text->text(), "20");
    // When the number lands on 20 the looping sound has to be stopped explicitly, as a loop does
    // not end by itself.
    EXPECT_TRUE(player->activeList().empty());
}

} // namespace
