/*
 * Shows the outcome of a level and passes button presses on to a listener. Init switches the art,
 * removes the stars of the last showing and can start two independent routines, one for the stars
 * and one for the coins. Each routine has its own handle, so either can be stopped without
 * touching the other. Presses have no effect until uiListener has been given a listener and its
 * owner.
 */
#include "game/meta/ResultSceneUI.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/meta/IResultSceneUI.h"
#include "game/meta/Star.h"
#include "game/util/Localization.h"
#include "game/util/StringFormat.h"
#include "game/util/TextForm.h"

VR_REGISTER_COMPONENT(ResultSceneUI);

// The listener, the made stars and the routines are not copied; sharing m_Stars would let
// ClearStars in one panel destroy the stars of the other.
ResultSceneUI::ResultSceneUI(const ResultSceneUI& other)
    : PanelCommon(other), addScoreText(other.addScoreText), levelText(other.levelText), winGo(other.winGo),
      loseGo(other.loseGo), againBtn(other.againBtn), adMultiBtn(other.adMultiBtn), nextBtn(other.nextBtn),
      starParent(other.starParent), starPref(other.starPref) {}

void ResultSceneUI::Describe(vr::TypeBuilder<ResultSceneUI>& t) {
    t.field("addScoreText", &ResultSceneUI::addScoreText)
        .field("levelText", &ResultSceneUI::levelText)
        .field("winGo", &ResultSceneUI::winGo)
        .field("loseGo", &ResultSceneUI::loseGo)
        .field("againBtn", &ResultSceneUI::againBtn)
        .field("adMultiBtn", &ResultSceneUI::adMultiBtn)
        .field("nextBtn", &ResultSceneUI::nextBtn)
        .field("starParent", &ResultSceneUI::starParent)
        .field("starPref", &ResultSceneUI::starPref)
        .method("OnClickAnotherGame", &ResultSceneUI::OnClickAnotherGame)
        .method("OnClickSkip", &ResultSceneUI::OnClickSkip)
        .method("OnClickAdMulti", &ResultSceneUI::OnClickAdMulti)
        .method("OnClicNext", &ResultSceneUI::OnClicNext)
        .method("OnClickGoBack", &ResultSceneUI::OnClickGoBack);
}

void ResultSceneUI::awake() {
    PanelCommon::awake();
    if (vr::SceneObject* go = winGo.get()) go->setActive(true);
    if (vr::SceneObject* go = loseGo.get()) go->setActive(true);
    // The star in starPref serves as a pattern: it is hidden here and ShowStars switches on each
    // copy.
    if (Star* pref = starPref.get()) pref->gameObject()->setActive(false);
}

void ResultSceneUI::uiListener(vr::Component* owner, IResultSceneUI* listener) {
    m_ListenerOwner = vr::Handle<vr::Component>(owner);
    // Without an owner nothing could tell when the listener is gone, so it is not kept.
    m_Listener = owner ? listener : nullptr;
}

IResultSceneUI* ResultSceneUI::listener() const { return m_ListenerOwner ? m_Listener : nullptr; }

void ResultSceneUI::Init(const PersonalResultPanelData& data) {
    if (vr::SceneObject* go = winGo.get()) go->setActive(data.win);
    if (vr::SceneObject* go = loseGo.get()) go->setActive(!data.win);
    // Clearing first keeps a second Init from adding its stars to the old ones, and takes them
    // away on a loss.
    ClearStars();
    if (data.win && starPref && starParent) m_StarRoutine = startRoutine(ShowStars(data.star));
    if (vr::Text* text = levelText.get())
        text->setText(StringFormat::Format(Localization::instance().GetValue(levelTitleKey), data.level));
    // Nothing was paid on a loss, so there is nothing to multiply.
    if (!data.win) HideAdMultiBtn();
    // Makes each Init count from 0; SetAddScore alone carries on from the amount on show.
    m_ShownCoin = 0;
    SetAddScore(data.coin);
}

void ResultSceneUI::ClearStars() {
    // The routine has to stop before the list is emptied, as ShowStars indexes m_Stars after each
    // wait.
    stopRoutine(m_StarRoutine);
    for (const auto& star : m_Stars)
        if (Star* s = star.get()) s->gameObject()->destroy();
    m_Stars.clear();
}

vr::Routine ResultSceneUI::ShowStars(int star) {
    // All the copies are made with Init(false) before the first wait, then each in turn gets its
    // result: a star count of 2 gives true, true, false, starGap seconds apart.
    for (int i = 0; i < starCount; ++i) {
        vr::SceneObject* copy = starPref->gameObject()->instantiate(&starParent->transform());
        copy->setActive(true);
        Star* s = copy->getComponent<Star>();
        s->Init(false);
        m_Stars.emplace_back(s);
    }
    for (int i = 0; i < starCount; ++i) {
        if (Star* s = m_Stars[size_t(i)].get()) s->Init(i < star);
        co_await vr::seconds(starGap);
    }
}

void ResultSceneUI::SetAddScore(float coin) {
    if (!addScoreText) return;
    stopRoutine(m_CoinRoutine);
    if (gameObject()->activeInHierarchy() && coin > m_ShownCoin)
        m_CoinRoutine = startRoutine(RollCoins(m_ShownCoin, coin));
    else
        ShowCoins(coin);
}

vr::Routine ResultSceneUI::RollCoins(float from, float to) {
    // From 0 to 45, 0.3 s into the roll is half way: 22.5, shown as 22.
    for (float t = 0; t < coinRollTime; t += vr::Time::deltaTime()) {
        // Whole coins while rolling; the exact value at the end.
        ShowCoins(static_cast<float>(static_cast<int64_t>(from + (to - from) * (t / coinRollTime))));
        co_await vr::nextFrame();
    }
    ShowCoins(to);
}

void ResultSceneUI::ShowCoins(float coin) {
    // Noted on every step, so a roll cut short by SetAddScore goes on from the number last shown.
    m_ShownCoin = coin;
    if (vr::Text* text = addScoreText.get()) text->setText(TextForm::Of(coin));
}

void ResultSceneUI::HideAdMultiBtn() {
    if (vr::Button* button = adMultiBtn.get()) button->gameObject()->setActive(false);
}

void ResultSceneUI::OnClickAnotherGame() {
    if (IResultSceneUI* l = listener()) l->OnClickAgain();
}
void ResultSceneUI::OnClickSkip() {
    if (IResultSceneUI* l = listener()) l->OnClickSkip();
}
void ResultSceneUI::OnClickAdMulti() {
    if (IResultSceneUI* l = listener()) l->OnClickAdMulti();
}
void ResultSceneUI::OnClicNext() {
    if (IResultSceneUI* l = listener()) l->OnClickNext();
}
void ResultSceneUI::OnClickGoBack() {
    if (IResultSceneUI* l = listener()) l->OnClickGoBack();
}
