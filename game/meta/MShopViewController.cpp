/*
 * Sells and equips runner skins. Show is the single redraw: it turns the catalogue and the profile
 * into goods, hands them to the panel, then updates the coin count and the preview. A press
 * returns through the callback to Choose, which changes the profile and calls Show again so that
 * labels, coins and preview agree. The goods id is the skin id written as text, and both Choose
 * and Show rely on that.
 */
#include "game/meta/MShopViewController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/RunnerSkins.h"
#include "game/meta/ShopItem.h"
#include "game/meta/ShopPanel.h"
#include "game/role/RolePerformanceUI.h"
#include "game/role/ZRoleCtrl.h"
#include "game/shell/Game.h"
#include "game/shell/InstantiateWith.h"
#include "game/shell/MGameUser.h"
#include "game/util/GameDebug.h"
#include "game/util/Localization.h"

VR_REGISTER_COMPONENT(MShopViewController);

namespace {

// Null when there is no game or its user is not an MGameUser. Goods, Choose and Show each handle
// that case.
MGameUser* Profile() {
    Game* game = Game::Instance();
    return game ? dynamic_cast<MGameUser*>(game->user()) : nullptr;
}

} // namespace

void MShopViewController::Describe(vr::TypeBuilder<MShopViewController>& t) {
    t.field("uiPrefabPath", &MShopViewController::uiPrefabPath);
}

// With no user every skin counts as unowned and shows its price.
std::vector<ShopItemData> MShopViewController::Goods(const MGameUser* user) {
    std::vector<ShopItemData> goods;
    const auto& loc = Localization::instance();
    for (const RunnerSkin& skin : RunnerSkins::Catalogue().skins()) {
        ShopItemData item;
        item.goodsId = std::to_string(skin.skinId);
        item.type = skinsType;
        item.name = RunnerSkins::NameOf(skin);
        item.value = skin.price;
        const bool owned = user && user->OwnsSkin(skin.skinId);
        const bool worn = owned && user->curSkinId() == skin.skinId;
        // An unowned skin priced 300 reads "300"; once owned it reads the equip text, and while
        // worn the equipped text. `value` keeps the price in all three cases.
        item.priceStr = worn ? loc.GetValue("shop_equipped") : owned ? loc.GetValue("shop_equip") : std::to_string(skin.price);
        item.showDiamond = !owned; // only a price wears the coin
        goods.push_back(std::move(item));
    }
    return goods;
}

bool MShopViewController::Choose(const std::string& goodsId) {
    MGameUser* user = Profile();
    const RunnerSkin* skin = nullptr;
    for (auto& s : RunnerSkins::Catalogue().skins())
        if (std::to_string(s.skinId) == goodsId) skin = &s;
    if (!user || !skin) {
        GameDebug::LogError("Shop: no skin \"" + goodsId + "\"");
        return false;
    }
    bool changed = false;
    if (user->OwnsSkin(skin->skinId)) {
        // Pressing the skin already worn writes nothing and returns false.
        changed = user->curSkinId() != skin->skinId && user->WearSkin(skin->skinId);
    } else {
        changed = user->BuySkin(skin->skinId, skin->price);
        // A refused purchase is told to the player as too few coins.
        if (!changed)
            if (Game* game = Game::Instance()) game->ShowTips(Localization::instance().GetValue("shop_not_enough_coins"));
    }
    if (changed) Show();
    return changed;
}

void MShopViewController::WillLoadView(LoadEnd onEnd) {
    if (!m_Panel)
        if (ShopPanel* made = InstantiateWith<ShopPanel>(uiPrefabPath, &transform())) {
            made->SetViewController(this);
            m_Panel = vr::Handle<ShopPanel>(made);
        }
    Show();
    ViewController::WillLoadView(std::move(onEnd));
}

void MShopViewController::Show() {
    ShopPanel* shop = panel();
    if (!shop) return;
    const MGameUser* user = Profile();
    // The callback holds a handle rather than `this`, so a press arriving after the display is
    // gone does nothing.
    const vr::Handle<MShopViewController> self(this);
    shop->Init(Goods(user), skinsType, [self](const std::string& id) {
        if (MShopViewController* display = self.get()) display->Choose(id);
    });
    // Each entry's badge shows its kit colour.
    for (const auto& handle : shop->shopItems()) {
        ShopItem* item = handle.get();
        // stoi can read these ids because Goods made them from integers with to_string. An id
        // missing from the catalogue leaves the badge as it is.
        const RunnerSkin* skin = item ? RunnerSkins::Catalogue().Find(std::stoi(item->goodsId())) : nullptr;
        if (skin && item->icon) item->icon->setColor(skin->badge);
    }
    if (vr::SceneObject* coins = shop->gameObject()->findChild("Card/Coins"))
        if (auto* text = coins->getComponent<vr::Text>()) text->setText(std::to_string(static_cast<long long>(user ? user->coin() : 0)));
    ShowPreview(user ? user->curSkinId() : 0);
}

// Looked up through the panel on each call, so it is null whenever the panel or its preview node
// is missing.
RolePerformanceUI* MShopViewController::preview() const {
    vr::SceneObject* node = panel() ? panel()->gameObject()->findChild("Card/Preview") : nullptr;
    return node ? node->getComponent<RolePerformanceUI>() : nullptr;
}

void MShopViewController::ShowPreview(int skinId) {
    RolePerformanceUI* shown = preview();
    if (!shown) return;
    // A fresh model each time: the plain skin is the model's own colours.
    if (ZRoleCtrl* role = shown->Init(previewRole, previewModel, previewPlace, nullptr, false, false))
        RunnerSkins::Catalogue().Wear(*role->gameObject(), skinId);
}

void MShopViewController::OnViewDelete() {
    ViewController::OnViewDelete();
    // The preview must be released before the panel goes, because preview() finds it through the
    // panel.
    if (RolePerformanceUI* shown = preview()) shown->Release();
    if (ShopPanel* shown = panel()) shown->gameObject()->destroy();
    m_Panel.reset();
}
