#include "app/demo/BattleDemoView.h"

#include "app/demo/BattleDemoNumber.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

VR_REGISTER_COMPONENT(BattleDemoView);

NumInfoUi* BattleDemoView::AddNumInfo(int showNum, vr::Transform* refer, vr::Vector3 /*offset*/, bool /*moveUp*/,
                                      vr::Vector3 /*targetUVPos*/, bool /*follow*/) {
    if (!m_Number) m_Number = vr::AssetDatabase::instance().load<vr::Template>(numberTemplate);
    if (!m_Number) return nullptr; // the loader said why
    vr::SceneObject* made = m_Number->instantiate(&transform());
    if (auto* number = made->getComponent<BattleDemoNumber>()) number->Init(showNum, refer, m_Camera.get());
    ++m_Shown;
    return nullptr; // the HUD's own number widget comes with the HUD
}
