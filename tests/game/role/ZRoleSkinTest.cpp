/*
 * Writes a small set of assets and a skin list, dresses a bare role view through
 * ZRoleCtrl::InitSkin, and checks which model is live, whose animator is driven and which material
 * each part carries. Role id and skin index select an entry; the entry names a model and, if
 * wanted, a material, a texture and a controller. An entry that cannot be followed must leave the
 * role with a working model. Assets have to be written before the view asks for them, and the role
 * id set before InitSkin. The last tests parse skin lists straight from text, with no view at all.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/role/SkinConfigDataCollection.h"
#include "game/role/ZRoleCtrl.h"
#include "game/role/ZRoleSkin.h"
#include "game/util/GameDebug.h"
#include "tests/game/role/RoleFixture.h"

namespace {

using role::test::RoleTest;
using vr::LogLevel;

// A model: an animator on the root and three drawn parts, "Hat" among them.
std::string ModelJson(const std::string& name, const std::string& controller) {
    // The JSON is cut wherever a value goes in, so brackets opened in one piece are closed in a
    // later one; a change to one piece has to keep the others balanced.
    auto part = [](const char* n, const char* color) {
        return std::string(R"({"name": ")") + n + R"(", "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": {"_Color": ")" +
               color + R"("}}]})";
    };
    return R"({"name": ")" + name + R"(", "components": [{"type": "Animator", "controller": ")" + controller +
           R"("}], "children": [)" + part("Body", "#FF0000") + "," + part("Head", "#00FF00") + "," +
           part("Hat", "#0000FF") + "]}";
}

class ZRoleSkinTest : public RoleTest {
protected:
    void SetUp() override {
        assets.write("Anim/Base.controller", role::test::kRoleController);
        assets.write("Anim/Over.controller", R"({"base": "Anim/Base", "clips": {}})");
        assets.write("Models/A.prefab", ModelJson("A", "Anim/Base"));
        assets.write("Models/B.prefab", ModelJson("B", "Anim/Base"));
        assets.write("Mat/Kit.mat", R"({"preset": "Lit", "_Color": "#FFFFFF"})");
        vr::Texture(2, 2, {1, 1, 0, 1}).savePng(assets.dir() / "Tex/Kit.png");
        // Index 1 is listed twice to show which entry wins, and its first entry has an empty
        // material path. Index 2 is the one with material and texture. Index 3 names a model and
        // index 4 a controller that are not among the assets written above.
        writeSkins(R"([
          {"roleId": 1, "skinIndex": 0, "skinModelPath": "Models/A", "animControllerPath": "Anim/Over"},
          {"roleId": 1, "skinIndex": 1, "skinModelPath": "Models/B", "materialPath": "", "animControllerPath": "Anim/Over"},
          {"roleId": 1, "skinIndex": 1, "skinModelPath": "Models/A"},
          {"roleId": 1, "skinIndex": 2, "skinModelPath": "Models/B", "materialPath": "Mat/Kit", "texPath": "Tex/Kit"},
          {"roleId": 1, "skinIndex": 3, "skinModelPath": "Models/Gone"},
          {"roleId": 1, "skinIndex": 4, "skinModelPath": "Models/B", "animControllerPath": "Anim/Gone"}])");
        view = vr::SceneObject::create("RoleView");
        rc = view->addComponent<ZRoleCtrl>();
        rc->setRoleId(1);
        // The view has added its own ZRoleSkin by now, since none was given; the unchecked cast
        // relies on that.
        skin = static_cast<ZRoleSkin*>(rc->roleAppearence());
    }
    void writeSkins(const std::string& list) {
        assets.write("Data/SkinProvidersData.bytes", R"({"dataList": )" + list + "}");
        // Drops a copy loaded earlier under this path and type, so that the next load reads the
        // list just written.
        vr::AssetDatabase::instance().forget("Data/SkinProvidersData", typeid(vr::TextAsset));
    }
    // A model replaced by a swap can still hang in the child list, marked as destroyed. Only
    // unmarked children count as shown.
    std::vector<vr::SceneObject*> liveModels() const {
        std::vector<vr::SceneObject*> out;
        for (const auto& c : view->children())
            if (!c->destroyed()) out.push_back(c.get());
        return out;
    }

    vr::SceneObject* view = nullptr;
    ZRoleCtrl* rc = nullptr;
    ZRoleSkin* skin = nullptr;
};

TEST_F(ZRoleSkinTest, ASkinSwapsTheModelInPlaceAndHandsOnItsAnimator) {
    rc->InitSkin(0);
    ASSERT_EQ(liveModels().size(), 1u);
    vr::SceneObject* a = skin->Model();
    EXPECT_EQ(a->name(), "A");
    EXPECT_EQ(rc->Model(), a);
    EXPECT_EQ(rc->zRoleAnim()->animator(), a->getComponent<vr::Animator>());
    // Model A itself names Anim/Base, so Anim/Over can only have come from the skin entry.
    EXPECT_EQ(a->getComponent<vr::Animator>()->controller()->path(), "Anim/Over") << "the override is given";

    // Moves the old model away, so that the zero position checked below shows that the new one
    // does not take over its offset.
    a->transform().setLocalPosition({0, 3, 0});
    rc->InitSkin(1);
    const auto models = liveModels();
    ASSERT_EQ(models.size(), 1u) << "the old model goes";
    EXPECT_EQ(models[0]->name(), "B") << "the first of two entries for the same skin wins";
    EXPECT_EQ(view->transform().child(0)->gameObject(), models[0]) << "the new model is the first child";
    EXPECT_EQ(models[0]->transform().localPosition(), vr::Vector3(0.f));
    EXPECT_EQ(skin->curSkinIndex(), 1);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(ZRoleSkinTest, AnUnknownSkinKeepsTheOldModelDriven) {
    rc->InitSkin(0);
    vr::SceneObject* a = skin->Model();
    rc->InitSkin(9);
    EXPECT_EQ(log.count(LogLevel::Error, "skinprovider null role:1  skinindex:9"), 1);
    EXPECT_EQ(liveModels(), std::vector<vr::SceneObject*>{a});
    // The view hands none on; the animator is looked up again in the model still shown.
    EXPECT_EQ(rc->zRoleAnim()->animator(), a->getComponent<vr::Animator>());
    rc->zRoleAnim()->PlayAnim(ActionType::HeavyAttack);
    EXPECT_EQ(a->getComponent<vr::Animator>()->currentStateName(), "HeavyAttack");
}

TEST_F(ZRoleSkinTest, AMissingModelTemplateKeepsTheOldModel) {
    rc->InitSkin(0);
    vr::SceneObject* a = skin->Model();
    rc->InitSkin(3);
    // The template is found missing before the old model is given up, so the role is never left
    // without one and its animator stays in use.
    EXPECT_EQ(log.count(LogLevel::Error, "model == null path:Models/Gone"), 1);
    EXPECT_EQ(liveModels(), std::vector<vr::SceneObject*>{a});
    EXPECT_EQ(skin->Model(), a);
    EXPECT_EQ(rc->zRoleAnim()->animator(), a->getComponent<vr::Animator>());
}

TEST_F(ZRoleSkinTest, AMissingOverrideKeepsTheModelsOwnController) {
    rc->InitSkin(4);
    vr::Animator* animator = skin->Model()->getComponent<vr::Animator>();
    ASSERT_NE(animator->controller(), nullptr);
    // Model B arrives with Anim/Base. The failed load of Anim/Gone logs one error and must not
    // replace that controller with null.
    EXPECT_EQ(animator->controller()->path(), "Anim/Base");
    EXPECT_EQ(log.count(LogLevel::Error, "Anim/Gone"), 1);
}

TEST_F(ZRoleSkinTest, AnEmptyMaterialKeepsTheTemplatesOwn) {
    rc->InitSkin(1);
    auto* body = skin->Model()->findChild("Body")->getComponent<vr::MeshRenderer>();
    // Red is the colour ModelJson gives the Body part, so the material is still the template's.
    EXPECT_EQ(body->sharedMaterial()->color(), vr::Color::fromHex(0xFF0000));
}

TEST_F(ZRoleSkinTest, TheSkinMaterialGoesToEveryPartOrToTheListedOnes) {
    struct Case {
        std::vector<std::string> listed;
        std::vector<std::string> skinned;
        int errors;
    };
    const Case cases[] = {
        {{}, {"Body", "Head", "Hat"}, 0},
        {{"Body", "Hat"}, {"Body", "Hat"}, 0},
        // A listed part that does not exist is skipped and named.
        {{"Cape", "Head"}, {"Head"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed.empty() ? "every part" : c.listed.front());
        // Errors are counted per case, so those of the case before have to go.
        log.clear();
        // The list has to be set before InitSkin, which applies it. The same skin is initialised
        // three times, and the second case expects Head to be plain again after the first dressed
        // it, so asking for the current index must still renew the model.
        skin->m_ToSetMatRenderers = c.listed;
        rc->InitSkin(2);
        vr::SceneObject* m = skin->Model();
        for (const char* part : {"Body", "Head", "Hat"}) {
            auto* r = m->findChild(part)->getComponent<vr::MeshRenderer>();
            const bool skinned = std::find(c.skinned.begin(), c.skinned.end(), part) != c.skinned.end();
            EXPECT_EQ(r->sharedMaterial()->path() == "Mat/Kit", skinned) << part;
            if (skinned) {
                // Stops the test here, because the next line reads through the pointer.
                ASSERT_NE(r->material().mainTexture(), nullptr);
                EXPECT_EQ(r->material().mainTexture()->path(), "Tex/Kit");
            }
        }
        EXPECT_EQ(log.errors(), c.errors);
        if (c.errors) {
            EXPECT_EQ(log.count(LogLevel::Error, "\"Cape\""), 1);
        }
    }
}

TEST_F(ZRoleSkinTest, TheSkinNoteIsRoutine) {
    // The switch is static and outlives the test. It is turned off again before the checks, so a
    // failing one cannot leave it on for later tests.
    GameDebug::SetInfoEnabled(true);
    rc->InitSkin(0);
    GameDebug::SetInfoEnabled(false);
    EXPECT_EQ(log.count(LogLevel::Info, "Init _skinIndex:0"), 1);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(ZRoleSkinTest, PresetsRestyleEveryRendererAndHiddenOnesWaitForTheCache) {
    rc->InitSkin(0);
    // These pointers stay good for the presets below, up to the second InitSkin. After that they
    // belong to the replaced model, and the parts are looked up anew.
    auto renderers = skin->GetAllRenderers();
    ASSERT_EQ(renderers.size(), 3u);
    skin->OnBattleInvisiableStatus();
    EXPECT_TRUE(renderers[0]->gameObject()->activeSelf()) << "no cache yet: the invisible preset waits";

    skin->OnRoleShowStatus();
    for (auto* r : renderers) {
        vr::Material& m = r->material();
        vr::ShaderPreset lit;
        // The lookup fills the preset and returns whether the name is known. With an unknown name
        // there would be nothing to compare with, so the test ends there.
        ASSERT_TRUE(vr::Material::presetFromName("Custom/DiffuseVertCutoutShadow", lit));
        EXPECT_EQ(m.preset(), lit);
        EXPECT_EQ(m.getColor("_ShadowColor"), skin->roleShowShadowColor);
        EXPECT_FLOAT_EQ(m.getFloat("_InnerGrowBright"), 2.f);
        EXPECT_FLOAT_EQ(m.getFloat("_InnerGrowPow"), 2.f);
        EXPECT_FLOAT_EQ(m.getFloat("_Bright"), 1.f);
    }
    skin->OnBattleNormalStatus();
    EXPECT_EQ(renderers[1]->material().getColor("_ShadowColor"), skin->m_BattleShadowColor);
    skin->SetShadowAlpha(0.25f);
    EXPECT_FLOAT_EQ(renderers[2]->material().getColor("_ShadowColor").a, 0.25f);

    frames(1); // the appearance runs and caches the model's parts
    ASSERT_TRUE(skin->hasRendererCache());
    skin->OnBattleInvisiableStatus();
    for (auto* r : renderers) {
        EXPECT_FALSE(r->gameObject()->activeSelf());
        EXPECT_EQ(r->material().color(), (vr::Color{0, 0, 0, 0}));
    }
    // Comes right after the invisible preset on purpose: it has to switch the parts on again and
    // bring the colour back from all zeros to white.
    skin->OnBattleHiddenStatus();
    vr::ShaderPreset hidden;
    ASSERT_TRUE(vr::Material::presetFromName("Custom/LambertVertHiddenShadow", hidden));
    for (auto* r : renderers) {
        EXPECT_TRUE(r->gameObject()->activeSelf());
        EXPECT_EQ(r->material().preset(), hidden);
        EXPECT_EQ(r->material().color(), (vr::Color{1, 1, 1, 1}));
    }
    // After a swap the cache follows the new model.
    rc->InitSkin(1);
    // No frame has run since the swap, so InitSkin itself must have renewed the cache; waiting for
    // the next update would leave Head active here.
    skin->OnBattleInvisiableStatus();
    EXPECT_FALSE(skin->Model()->findChild("Head")->activeSelf());
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(ZRoleSkinTest, TheFadeOutCallsBackPerRenderer) {
    rc->InitSkin(0);
    int ends = 0;
    // The callback comes once for each of the three parts, not once for the model, so code that
    // wants a single end has to count. The twenty frames outlast the fade of 0.1 seconds.
    skin->OnFadeOutAnim([&] { ++ends; }, 0.1f);
    frames(20);
    EXPECT_EQ(ends, 3);
    for (auto* r : skin->GetAllRenderers()) EXPECT_FLOAT_EQ(r->material().color().a, 0.f);
}

// The two "first" values are read only when entries is above zero; in the other rows they merely
// fill the place.
struct ParseCase {
    const char* text;
    size_t entries;
    int firstRoleId;
    const char* firstModel;
    const char* error; // part of the one error line, or null
};

TEST(SkinConfigDataCollection, ParsesWhatItCanAndNamesWhatItCannot) {
    // Text that cannot be read as a whole gives an empty list and one error. A bad field keeps its
    // default and the entry stays: 1.5 is not a whole number and 1e12 does not fit an int, so both
    // leave roleId at 0. Even the bare 5 keeps its place as an entry of defaults. A missing key is
    // no error.
    const ParseCase cases[] = {
        {R"({"dataList": [{"roleId": 2, "skinIndex": 1, "skinModelPath": "M"}]})", 1, 2, "M", nullptr},
        {R"({"dataList": [{"skinModelPath": "M"}]})", 1, 0, "M", nullptr},
        {R"({})", 0, 0, "", nullptr},
        {R"({"dataList": [)", 0, 0, "", "read Error:"},
        {R"([1, 2])", 0, 0, "", "read Error:"},
        {R"({"dataList": 3})", 0, 0, "", "read Error:"},
        {R"({"dataList": [{"roleId": "1", "skinModelPath": "M"}]})", 1, 0, "M", "dataList[0].roleId"},
        {R"({"dataList": [{"roleId": 1.5, "skinModelPath": "M"}]})", 1, 0, "M", "dataList[0].roleId"},
        {R"({"dataList": [{"roleId": 1e12}]})", 1, 0, "", "dataList[0].roleId"},
        {R"({"dataList": [{"roleId": 1, "skinModelPath": 7}]})", 1, 1, "", "dataList[0].skinModelPath"},
        {R"({"dataList": [5]})", 1, 0, "", "dataList[0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each row, so the counts start from zero.
        role::test::LogCapture log;
        const auto parsed = SkinConfigDataCollection::Parse(c.text);
        // Must stop on a mismatch, since the lines below read element 0.
        ASSERT_EQ(parsed.dataList.size(), c.entries);
        if (c.entries) {
            EXPECT_EQ(parsed.dataList[0].roleId, c.firstRoleId);
            EXPECT_EQ(parsed.dataList[0].skinModelPath, c.firstModel);
        }
        EXPECT_EQ(log.errors(), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_EQ(log.count(LogLevel::Error, c.error), 1);
        }
    }
}

TEST(SkinConfigDataCollection, LooksUpTheFirstMatchAndPrintsAnEntry) {
    // Both entries have the same key and both stay in the list; only the lookup prefers the first.
    // Asking for (0, 1) gives null, which also shows that the role comes first and the skin index
    // second.
    const auto c = SkinConfigDataCollection::Parse(
        R"({"dataList": [{"roleId": 1, "skinIndex": 0, "skinModelPath": "X"}, {"roleId": 1, "skinIndex": 0, "skinModelPath": "Y"}]})");
    ASSERT_NE(c.GetSkinProviderData(1, 0), nullptr);
    EXPECT_EQ(c.GetSkinProviderData(1, 0)->skinModelPath, "X");
    EXPECT_EQ(c.GetSkinProviderData(0, 1), nullptr);
    EXPECT_EQ(c.dataList[1].ToString(), "roleId:1  skinIndex:0  skinModelPath:Y");
}

} // namespace
