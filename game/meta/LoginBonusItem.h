/*
 * Declares a tile whose scene references and colours are set through described fields, while its
 * day and callbacks arrive at run time through Init.
 */
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/meta/LoginBonusItemData.h"

namespace vr {
class Image;
class SceneObject;
class Text;
} // namespace vr

// One day's tile: locked, ready to collect or collected.
class LoginBonusItem : public vr::Component {
    VR_COMPONENT(LoginBonusItem, vr::Component)
public:
    using Callback = std::function<void(LoginBonusItem*)>;

    LoginBonusItem() = default;
    // Written out by hand so that a copied tile does not take over the day or callbacks of its
    // source.
    LoginBonusItem(const LoginBonusItem& other);
    static void Describe(vr::TypeBuilder<LoginBonusItem>& t);

    vr::Handle<vr::SceneObject> canGetGo;
    vr::Handle<vr::SceneObject> obtainedGo;
    vr::Handle<vr::SceneObject> lockGo;
    vr::Handle<vr::Image> bg;
    // The tile's backgrounds by state, as colours of its plate.
    vr::Color canGetBg = vr::Color::fromHex(0xFFC93C);
    vr::Color obtainedBg = vr::Color::fromHex(0x3DDC84);
    vr::Color lockedBg = vr::Color::fromHex(0xE8E0CF);
    vr::Handle<vr::Text> title;

    void Init(const LoginBonusItemData& data, Callback onClickGet, Callback onClickInfo);
    // Takes one of the LoginBonusItemData status values and changes only the look, not the day or
    // the callbacks.
    void Refresh(int status);
    void OnClickGet();
    void OnClickInfo();
    int day() const { return m_Day; }

private:
    // Zero until Init; bonus days start at 1, so an unfilled tile matches none of them.
    int m_Day = 0;
    Callback m_OnClickGet, m_OnClickInfo;
};
