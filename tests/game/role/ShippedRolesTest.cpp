/*
 * Builds role views from the shipped prefabs inside a live engine and checks that controller, skin
 * and animation front stay wired to one another. ZRoleCtrl is the way in: InitSkin swaps the
 * model, after which the animator is read back through zRoleAnim() and compared with the model now
 * shown. The later tests start from role 1 and look at the materials of one skin and at the
 * components on the view.
 */
#include "engine/render/MeshRenderer.h"
#include "game/res/ResourceManager.h"
#include "game/role/ZRoleCtrl.h"
#include "game/role/ZRoleSkin.h"
#include "tests/game/role/RoleFixture.h"

namespace {

// The shipped role views take each of their skins cleanly, and the animation front drives
// the model each skin shows.
TEST(ShippedRoles, EverySkinShowsADrivenModel) {
    vr::Engine engine;
    role::test::LogCapture log;
    const std::pair<int, std::vector<int>> roles[] = {{1, {0, 1, 2, 3, 4}}, {2, {0}}, {3, {0}}};
    for (const auto& [roleId, skins] : roles) {
        auto prefab = ResourceManager::LoadRolePrefab(roleId);
        ASSERT_NE(prefab, nullptr) << roleId;
        auto* rc = prefab->instantiate()->getComponent<ZRoleCtrl>();
        ASSERT_NE(rc, nullptr) << roleId;
        EXPECT_EQ(rc->roleId(), roleId);
        for (int skin : skins) {
            SCOPED_TRACE(std::to_string(roleId) + "/" + std::to_string(skin));
            rc->InitSkin(skin);
            // Read again after each InitSkin, because the swap replaces the model and the animator
            // goes with it.
            vr::Animator* animator = rc->zRoleAnim()->animator();
            ASSERT_NE(animator, nullptr);
            EXPECT_EQ(animator->gameObject(), rc->Model());
            EXPECT_NE(animator->controller(), nullptr);
            rc->zRoleAnim()->PlayAnim(ActionType::Idle);
            EXPECT_EQ(animator->getInteger(ZRoleAnim::State_Name), 1);
        }
        // Runs once the role has been through its skins, so errors from the update count below
        // too.
        engine.frame();
    }
    EXPECT_EQ(log.errors(), 0);
}

TEST(ShippedRoles, TheSecondKitDressesOnlyTheListedParts) {
    vr::Engine engine;
    auto* rc = ResourceManager::LoadRolePrefab(1)->instantiate()->getComponent<ZRoleCtrl>();
    auto* skin = dynamic_cast<ZRoleSkin*>(rc->roleAppearence());
    ASSERT_NE(skin, nullptr);
    rc->InitSkin(4);
    // The first check ties the count to the list, so a listed name that matches no renderer fails
    // it; the second pins the list at two.
    int dressed = 0;
    for (auto* r : skin->GetAllRenderers())
        if (r->sharedMaterial() && r->sharedMaterial()->path() == "Roles/01/Materials/KitB") ++dressed;
    EXPECT_EQ(dressed, static_cast<int>(skin->m_ToSetMatRenderers.size()));
    EXPECT_EQ(dressed, 2);
}

} // namespace

namespace {

// Parts the template sets are kept: the view adds none of its own beside them.
TEST(ShippedRoles, TheViewKeepsTheTemplatesParts) {
    vr::Engine engine;
    vr::SceneObject* view = ResourceManager::LoadRolePrefab(1)->instantiate();
    auto* rc = view->getComponent<ZRoleCtrl>();
    EXPECT_EQ(view->getComponents<ZRoleAnim>().size(), 1u);
    EXPECT_EQ(view->getComponents<ZRoleSkin>().size(), 1u);
    EXPECT_EQ(rc->zRoleAnim(), view->getComponent<ZRoleAnim>());
    EXPECT_EQ(rc->roleAppearence(), view->getComponent<ZRoleSkin>());
}

} // namespace
