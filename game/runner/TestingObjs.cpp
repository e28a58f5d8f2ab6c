#include "game/runner/TestingObjs.h"

#include "engine/core/SceneObject.h"
#include "game/runner/WinObj.h"

VR_REGISTER_COMPONENT(TestingObjs);

void TestingObjs::start() { m_WinObj = gameObject()->getComponentInChildren<WinObj>(true); }

void TestingObjs::ShowHitFX() {
    if (WinObj* win = m_WinObj.get()) win->ShowHitFX();
}

void TestingObjs::ShowWinFX(vr::Vector3 pos) {
    if (WinObj* win = m_WinObj.get()) win->ShowWinFX(pos);
}
