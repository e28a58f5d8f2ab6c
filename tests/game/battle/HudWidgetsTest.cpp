/*
 * Checks the small battle widgets one at a time: floating numbers, tips, buttons, toasts, the
 * arrow, camera rigs, the touch area and the value bar. Most tests build a bare object, add the
 * component, fill in its references by hand and call it directly, running frames where the result
 * depends on time. WidgetsTest gives each test a preference store in its own directory and reloads
 * the localisation data afterwards, since both are shared instances. Pure text and direction rules
 * are tested without an engine.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/battle/AddNumFX.h"
#include "game/battle/AlarmController.h"
#include "game/battle/BattleAttackBtn.h"
#include "game/battle/BattleTouchBtn.h"
#include "game/battle/HpShow.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleCameraParent.h"
#include "game/battle/BattleTipsCtrl.h"
#include "game/battle/BattleUIArrow.h"
#include "game/battle/GameTipsCtrl.h"
#include "game/battle/NumInfoUi.h"
#include "game/nav/ToastTips.h"
#include "game/util/Localization.h"
#include "tests/game/battle/HudFixture.h"

using namespace hud_test;

namespace {

class WidgetsTest : public HudTest {
protected:
    // The test's name in the path keeps tests that run side by side from sharing a store. The
    // fixture is built inside a running test, so current_test_info() isn't null here.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("hud_widgets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    WidgetsTest() {
        // Clears what an aborted run may have left, since a stored tips index would change the
        // texts shown. The directory has to exist before the store opens its file in it.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        vr::PrefStore::openShared(dir / "prefs.sqlite3");
    }
    // Tests load their own tables into the shared Localization, and without this reload the next
    // test would read them.
    ~WidgetsTest() override {
        Localization::instance().LoadData();
        std::filesystem::remove_all(dir);
    }
    static vr::Text* MakeText(const char* name) {
        return vr::SceneObject::create(name)->addComponent<vr::Text>();
    }
};

} // namespace

TEST(NumInfoUiText, SignSpaceAndMagnitude) {
    struct Case {
        int num;
        const char* text;
    };
    // Zero counts as a gain. INT32_MIN is here because its magnitude, 2147483648, doesn't fit an
    // int, so negating it as an int would overflow.
    for (const Case c : {Case{25, "+ 25"}, Case{0, "+ 0"}, Case{-7, "- 7"}, Case{INT32_MIN, "- 2147483648"}})
        EXPECT_EQ(NumInfoUi::NumText(c.num), c.text) << c.num;
}

TEST_F(WidgetsTest, NumberColourFollowsItsSign) {
    auto* num = vr::SceneObject::create("Num")->addComponent<NumInfoUi>();
    num->numText = MakeText("Label");
    // Doubling and shifting make a skipped conversion visible: (1, 2, 0) * 2 + (0, 1, 0) gives (2,
    // 5, 0), which matches neither the raw point nor the offset.
    auto convert = [](vr::Vector3 p, vr::Vector3 off) { return p * 2.f + off; };
    vr::SceneObject* target = vr::SceneObject::create("Target");
    target->transform().setPosition({1, 2, 0});
    num->Init(25, &target->transform(), convert, {0, 1, 0}, false, {}, false);
    EXPECT_EQ(num->numText->color(), num->addColor);
    // Placed through the conversion, never at the raw scene point.
    EXPECT_EQ(num->transform().position(), vr::Vector3(2, 5, 0));
    // A second Init on the same object has to choose the colour again, or the number would keep
    // addColor from the first.
    num->Init(-7, &target->transform(), convert, {}, false, {}, false);
    EXPECT_EQ(num->numText->text(), "- 7");
    EXPECT_EQ(num->numText->color(), num->minusColor);
    EXPECT_EQ(num->minusColor, (vr::Color{1, 0, 0, 1}));
}

TEST_F(WidgetsTest, FollowingNumberTracksItsReferenceAndStopsWhenItGoes) {
    auto* num = vr::SceneObject::create("Num")->addComponent<NumInfoUi>();
    vr::SceneObject* target = vr::SceneObject::create("Target");
    // The last argument turns following on. The target moves only after Init, so x = 3 can come
    // only from reading the position again in a later frame.
    num->Init(5, &target->transform(), [](vr::Vector3 p, vr::Vector3 off) { return p + off; }, {}, false, {}, true);
    target->transform().setPosition({3, 0, 0});
    frames(2);
    EXPECT_EQ(num->transform().position().x, 3.f);
    // With its reference gone the number holds the last position, 3, instead of jumping back to
    // the origin or reading a dead transform.
    target->destroy();
    frames(2);
    EXPECT_EQ(num->transform().position().x, 3.f);
}

TEST_F(WidgetsTest, TipsAdvanceEachShowingAndCountRound) {
    Localization::instance().LoadTable(R"({"game_tips_01": "one", "game_tips_02": "two", "game_tips_03": "three"})",
                                       "tips");
    struct Case {
        int index;
        const char* text;
    };
    // The index wraps by the number of tips: 31 leaves 1, the second text. For -1 the plain C++
    // remainder would be -1, so it has to be brought round to 2, the last text.
    for (const Case c : {Case{0, "one"}, Case{2, "three"}, Case{3, "one"}, Case{31, "two"}, Case{-1, "three"}})
        EXPECT_EQ(GameTipsCtrl::GetTips(c.index), c.text) << c.index;

    // Stored before the component exists, because the first frame reads the index, shows that tip
    // and writes back the next one.
    vr::PrefStore::instance().setInt(GameTipsCtrl::TipsIndexKey, 30);
    auto* tips = vr::SceneObject::create("Tips")->addComponent<GameTipsCtrl>();
    tips->tipsText = MakeText("TipsText");
    frames(1);
    EXPECT_EQ(tips->tipsText->text(), "one") << "30 counts round to the first of three";
    EXPECT_EQ(GameTipsCtrl::s_CurIndex(), 31);
    tips->OnNextTips();
    EXPECT_EQ(tips->tipsText->text(), "two");
    EXPECT_EQ(GameTipsCtrl::s_CurIndex(), 31) << "the next button leaves the stored index";
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(WidgetsTest, TipsWithoutKeysOrWithABadIndexReadAsDefaults) {
    // No key here belongs to a tip, so the count is zero and there is nothing to wrap by. The
    // answer is an empty text instead of a division by zero.
    Localization::instance().LoadTable(R"({"other": "x"})", "no tips");
    EXPECT_EQ(GameTipsCtrl::GetTips(4), "");
    // One key holds first a negative number, then a text where a number is expected. Both read as
    // index 0 and neither logs an error.
    for (const char* bad : {"-5", "text"}) {
        if (std::string(bad) == "text") vr::PrefStore::instance().setString(GameTipsCtrl::TipsIndexKey, bad);
        else vr::PrefStore::instance().setInt(GameTipsCtrl::TipsIndexKey, -5);
        EXPECT_EQ(GameTipsCtrl::s_CurIndex(), 0) << bad;
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(WidgetsTest, AttackButtonTapAttacksNextFrameHoldDoesNot) {
    struct Case {
        float press;
        bool attacks;
    };
    // Six frames of holding count as a tap and twelve as a hold, so the limit lies between 0.1 and
    // 0.2 seconds.
    for (const Case c : {Case{0.1f, true}, Case{0.2f, false}}) {
        auto* button = vr::SceneObject::create("Attack")->addComponent<BattleAttackBtn>();
        int clicks = 0;
        button->onClick = [&] { ++clicks; };
        button->PointerDownHandler();
        seconds(c.press);
        button->PointerUpHandler();
        EXPECT_EQ(clicks, 0) << "never in the frame of the release";
        // The click is put off to a later frame. Running two leaves room for it, and the hold case
        // shows that no click arrives late.
        frames(2);
        EXPECT_EQ(clicks, c.attacks ? 1 : 0) << c.press;
    }
    // No frame runs between press and release, so the missing handler is reported by the release
    // itself and not by the deferred click.
    auto* bare = vr::SceneObject::create("Bare")->addComponent<BattleAttackBtn>();
    bare->PointerDownHandler();
    bare->PointerUpHandler();
    EXPECT_TRUE(log.contains("onClick == null"));
}

TEST_F(WidgetsTest, ToastPrioritiesAndOneToastPerId) {
    // The template is a child of the layer and is assigned before the first frame, which is when
    // the layer hides it.
    auto* layer = vr::SceneObject::create("Toasts")->addComponent<BattleTipsCtrl>();
    vr::SceneObject* pref = vr::SceneObject::create("Toast", &layer->transform());
    auto* prefToast = pref->addComponent<ToastTips>();
    prefToast->contentText = vr::SceneObject::create("Label", &pref->transform())->addComponent<vr::Text>();
    layer->battleTipsPref = prefToast;
    frames(1);
    EXPECT_FALSE(pref->activeSelf()) << "the template is put away";

    ToastTips* boss = layer->ShowTips("boss", 5, "boss");
    ASSERT_TRUE(boss);
    EXPECT_EQ(layer->ShowTips("fever", 1, "fever"), nullptr) << "a lower priority waits";
    EXPECT_TRUE(boss->isShowing());
    // A repeat for a showing id hands back the same toast and drops the new text and priority. The
    // next call relies on this: had the priority risen to 9, "fever" at 5 would be refused.
    EXPECT_EQ(layer->ShowTips("boss", 9, "again"), boss) << "one toast per id";
    EXPECT_EQ(boss->contentText->text(), "boss") << "a showing toast keeps its text";
    EXPECT_EQ(boss->Priority(), 5);
    ToastTips* fever = layer->ShowTips("fever", 5, "fever");
    ASSERT_TRUE(fever);
    EXPECT_FALSE(boss->isShowing()) << "an equal priority replaces it";
    EXPECT_EQ(fever->contentText->text(), "fever");
    EXPECT_EQ(fever->transform().localPosition(), vr::Vector3(0.f));
}

TEST_F(WidgetsTest, ArrowPointsAndKeepsItsTextReadable) {
    auto* arrow = vr::SceneObject::create("Arrow")->addComponent<BattleUIArrow>();
    arrow->goText = vr::SceneObject::create("Go", &arrow->transform())->addComponent<vr::Text>();
    struct Case {
        vr::Vector3 target;
        float angle;
        float scale;
    };
    // Right, up, left, down-right, then left again: the mirror is set on every call.
    for (const Case c : {Case{{1, 0, 0}, 0, -1}, Case{{0, 1, 0}, 90, 1}, Case{{-1, 0, 0}, 180, 1},
                         Case{{1, -1, 0}, 315, -1}, Case{{-1, 0, 0}, 180, 1}}) {
        arrow->SetTargetUIPos(c.target);
        // Angles run from 0 up to 360: down-right is 315, not the -45 that atan2 gives.
        EXPECT_NEAR(arrow->curAngle(), c.angle, 1e-3f);
        EXPECT_EQ(arrow->goText->transform().localScale().x, c.scale) << c.angle;
        EXPECT_EQ(arrow->goText->transform().localScale().y, c.scale) << c.angle;
        // The arrow's own x axis points away from the target (the offset is -180).
        const vr::Vector3 axis = arrow->transform().rotation() * vr::Vector3(1, 0, 0);
        // Two unit vectors have a dot product of -1 only when they are opposite. The target is
        // normalised because (1, -1, 0) is longer than 1.
        EXPECT_NEAR(glm::dot(axis, glm::normalize(c.target)), -1.f, 1e-4f) << c.angle;
    }
}

TEST_F(WidgetsTest, CameraRigClosesFivePercentAFrameAndShakes) {
    vr::SceneObject* rig = vr::SceneObject::create("Rig");
    auto* camera = rig->addComponent<BattleCamera>();
    camera->SetTargetPos({100, 0, 0});
    frames(1);
    // Each frame covers 5% of what is left: 5 of 100, then 0.05 * 95 = 4.75 more, which makes
    // 9.75.
    EXPECT_NEAR(rig->transform().position().x, 5.f, 1e-3f);
    frames(1);
    EXPECT_NEAR(rig->transform().position().x, 5.f + 0.05f * 95.f, 1e-3f);

    auto* animator = vr::SceneObject::create("Anim", &rig->transform())->addComponent<vr::Animator>();
    // The state parameter is declared by hand, as this bare animator has no controller asset to
    // bring it. The hash is computed from the name so that both refer to the same parameter.
    auto states = std::make_shared<vr::AnimatorController>();
    vr::AnimatorParameter state;
    state.name = BattleCamera::CameraState;
    state.hash = vr::animatorHash(state.name);
    state.type = vr::AnimatorParameterType::Int;
    states->parameters.push_back(state);
    animator->setController(states);
    camera->Shake(0.5f);
    EXPECT_EQ(animator->getInteger(BattleCamera::CameraState), BattleCamera::State_Shake);
    // 36 frames, a little past the 30 of the shake, after which the state must fall back by
    // itself.
    seconds(0.6f);
    EXPECT_EQ(animator->getInteger(BattleCamera::CameraState), BattleCamera::State_Normal);
}

TEST_F(WidgetsTest, FollowRigEasesAlongItsCurveAndSnapsWithoutTime) {
    vr::SceneObject* obj = vr::SceneObject::create("Rig");
    auto* rig = obj->addComponent<BattleCameraParent>();
    // With a straight curve, half the time means half the way, so positions can be worked out by
    // hand.
    rig->m_TouchStartEndSmoothCurve = vr::AnimationCurve::linear();
    rig->SetRolePosition({0, 0, 4});
    frames(1);
    EXPECT_EQ(obj->transform().localPosition(), vr::Vector3(0, 0, 4)) << "the player is followed without easing";

    // The two map coordinates become x and z. The rig already stands at z = 4, so only x eases,
    // from 0 to 10.
    rig->UIMapMoveStart({10, 4});
    EXPECT_TRUE(rig->onMapMove());
    frames(6); // 0.1 s of 0.2
    // Half of the 0.2 seconds gives 5. A frame moves the rig about 0.83, so the tolerance is less
    // than one frame.
    EXPECT_NEAR(obj->transform().localPosition().x, 5.f, 0.5f);
    // The player's new position is kept during the drag without becoming the target. Once the drag
    // ends, the rig eases to it.
    rig->SetRolePosition({3, 0, 3});
    EXPECT_EQ(rig->targetPos(), vr::Vector3(10, 0, 4)) << "a drag wins over the player";
    rig->UIMapMoveEnd();
    seconds(0.3f);
    EXPECT_FALSE(rig->onMapMove());
    EXPECT_EQ(obj->transform().localPosition(), vr::Vector3(3, 0, 3));

    // Progress is elapsed time over duration, which has no value for zero over zero, and a NaN
    // would end up in the rig's position.
    rig->m_MoveSmoothTime = 0;
    rig->m_TouchMoveCurve = vr::AnimationCurve::linear();
    rig->UIMapMove({-2, -2});
    frames(1);
    const vr::Vector3 at = obj->transform().localPosition();
    EXPECT_EQ(at, vr::Vector3(-2, 0, -2)) << "no duration: at the target, no 0/0";
}

TEST_F(WidgetsTest, TouchAreaReportsTheMeanOffsetAndZeroWithoutSteps) {
    auto* touch = vr::SceneObject::create("Touch")->addComponent<BattleTouchBtn>();
    // When this is off, the release reports the mean offset from the press point. When on, it
    // reports the release point itself.
    touch->TouchUPPos = false;
    std::vector<vr::Vector2> ups;
    int touches = 0;
    touch->onTouch = [&](vr::Vector2) { ++touches; };
    touch->onTouchUp = [&](vr::Vector2 v) { ups.push_back(v); };
    frames(1);
    // The offset is sampled in fixed steps. A fixed step as long as a frame means the four frames
    // below are enough to take samples.
    EXPECT_FLOAT_EQ(vr::Time::fixedDeltaTime(), 1.f / 60.f);

    touch->Press({10, 10});
    touch->Release({50, 50});
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0], vr::Vector2(0.f)) << "no steps: a zero offset, not 0/0";

    touch->Press({10, 10});
    // The finger rests 6 to the right of the press, so every sample and their mean are 6. The
    // release point (0, 0) must have no influence.
    touch->MoveTo({16, 10});
    frames(4);
    touch->Release({0, 0});
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_GT(touches, 0);
    EXPECT_NEAR(ups[1].x, 6.f, 1e-4f);
    EXPECT_NEAR(ups[1].y, 0.f, 1e-4f);

    touch->TouchUPPos = true;
    touch->Press({1, 1});
    touch->Release({7, 8});
    EXPECT_EQ(ups.back(), vr::Vector2(7, 8));
}

TEST(AlarmCorners, SignsOfTheDirectionPickTheCorner) {
    struct Case {
        vr::Vector3 dir;
        AlarmDir corner;
    };
    // The sign of x picks left or right and the sign of z picks down or up; height plays no part.
    for (const Case c : {Case{{-1, 0, 1}, AlarmDir::LeftUp}, Case{{1, 0, 1}, AlarmDir::RightUp},
                         Case{{-1, 0, -1}, AlarmDir::LeftDown}, Case{{1, 0, -1}, AlarmDir::RightDown}})
        EXPECT_EQ(AlarmController::DirOf(c.dir), c.corner) << c.dir.x << "," << c.dir.z;
}

TEST_F(WidgetsTest, ValueBarLabelsAndHpInjury) {
    auto* bar = vr::SceneObject::create("Hp")->addComponent<HpShow>();
    bar->numText = MakeText("Num");
    bar->maxText = MakeText("Max");
    bar->SetValue(70, 100);
    EXPECT_EQ(bar->numText->text(), "70");
    EXPECT_EQ(bar->maxText->text(), " / 100");
    // No sprites are assigned here, so comparing addresses is what tells which of the three fields
    // was chosen.
    EXPECT_EQ(&bar->FillSprite(), &bar->greenSprite);
    bar->SetValue(40, 100);
    EXPECT_EQ(&bar->FillSprite(), &bar->yellowSprite);
    bar->SetValue(0, 100);
    EXPECT_TRUE(bar->injured());
    // The expected text goes through the same lookup, so the check holds in whatever language is
    // loaded.
    EXPECT_EQ(bar->maxText->text(), Localization::instance().GetValue(HpShow::injuredKey));
    EXPECT_EQ(&bar->FillSprite(), &bar->redSprite);
    // Any value above zero must bring the maximum back, or the injury text would stay after
    // healing.
    bar->SetValue(10, 100);
    EXPECT_EQ(bar->maxText->text(), " / 100");
    // Unlike NumInfoUi::NumText, this label has no space after the sign: "+3", not "+ 3".
    EXPECT_EQ(AddNumFX::Label(-3), "-3");
    EXPECT_EQ(AddNumFX::Label(3), "+3");
}
