/*
 * Passes hit and win effects on to WinObj, using this area's own win effect for the burst.
 */
#include "game/runner/TestingObjs.h"

#include "engine/core/SceneObject.h"
#include "game/runner/WinObj.h"

VR_REGISTER_COMPONENT(TestingObjs);

void TestingObjs::Describe(vr::TypeBuilder<TestingObjs>& t) { t.field("winFx", &TestingObjs::winFx); }

void TestingObjs::start() {
    if (vr::SceneObject* fx = winFx.get()) fx->setActive(false);
    m_WinObj = gameObject()->getComponentInChildren<WinObj>(true);
}

void TestingObjs::ShowHitFX() {
    // Does nothing until start has found a WinObj among the children.
    if (WinObj* win = m_WinObj.get()) win->ShowHitFX();
}

void TestingObjs::ShowWinFX(vr::Vector3 pos) { WinObj::ShowAt(winFx.get(), pos); }
