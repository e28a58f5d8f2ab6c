#pragma once
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "game/battle/ResultUIViewController.h"
#include "game/meta/IResultSceneUI.h"
#include "game/nav/IBackKeyHandler.h"

class AdManager;
class RankProgress;
class ResultSceneUI;
struct PersonalResultPanelData;

// The result screen of this game: plays the win or lose sting, shows the panel, puts an
// interstitial on the first screen of a run and then every one to three screens, and runs the
// player's choice. One choice per screen: once a level is being loaded, or while an advert is
// open, further presses do nothing. The ×10 bonus is taken at most once.
class MResultUIViewController : public ResultUIViewController, public IResultSceneUI, public IBackKeyHandler {
    VR_COMPONENT(MResultUIViewController, ResultUIViewController)
public:
    static constexpr const char* panelPath = "Scene/Result/UI/ResultPanel/ResultPanel";
    static constexpr float interstitialDelay = 0.02f;
    static constexpr int adMulti = 10;

    MResultUIViewController() = default;
    MResultUIViewController(const MResultUIViewController& other) : ResultUIViewController(other) {}
    static void Describe(vr::TypeBuilder<MResultUIViewController>& t);

    // The adverts the screen asks: the ones set here, else the game's (none: every advert
    // fails at once).
    static void adManager(AdManager* ads) { s_Ads = ads; }
    static AdManager* adManager();
    // Screens since the last interstitial and the gap drawn for the next; for the whole run.
    static int s_count;
    static int ShowAdCount;

    void Init(const PersonalResultPanelData& data);
    void SetData(std::unique_ptr<PersonalResultPanelData> data) override;
    ResultSceneUI* panel() const;
    // The bonus was credited on this screen.
    bool bonusTaken() const { return m_BonusTaken; }
    // A press would act now: the screen shows a result, has not been left and no advert is open.
    bool takesChoice() const { return m_Data && !Busy(); }
    // The screen last given a result (null once it is gone), so a per-frame look for it needs
    // no walk of the scene.
    static MResultUIViewController* Latest() { return s_Latest.get(); }

    void WillLoadView(LoadEnd onEnd) override;
    void OnLoadedViewEnd() override;
    void WillHideView() override;
    void OnViewDelete() override;

    void OnClickAgain() override;
    void OnClickSkip() override;
    void OnClickAdMulti() override;
    void OnClickNext() override;
    void OnProgressAnimEnd() override;
    void OnClickGoBack() override;
    // The back key leaves the screen as its go-back does.
    bool OnBackKey() override;

protected:
    void onDestroy() override;

private:
    enum class Ad { Reward, Skip, Fail };
    void BuildPanel();
    void CountInterstitial();
    // The rank strip on the panel, its bar counting up what this result added.
    void ShowRank(ResultSceneUI& shownOn, const PersonalResultPanelData& shown);
    // Adds this screen to the run report's "results".
    void ReportResult() const;
    void ShowInterstitial();
    // Plays a rewarded video and hands its end to `onEnd` while this display still exists.
    void PlayVideo(void (MResultUIViewController::*onEnd)(Ad, const std::string&));
    void OnSkipAdEnd(Ad ad, const std::string& message);
    void OnMultiAdEnd(Ad ad, const std::string& message);
    void ApplyBonus();
    void ShowFailure(const std::string& message);
    // Starts leaving the screen; false when a choice was made already.
    bool Leave();
    bool Busy() const { return m_Leaving || m_AdOpen; }

    static inline AdManager* s_Ads = nullptr;
    static inline vr::Handle<MResultUIViewController> s_Latest;
    vr::Handle<ResultSceneUI> m_PersonalResultPanel;
    vr::Handle<RankProgress> m_Rank;
    bool m_Leaving = false;
    bool m_AdOpen = false;
    bool m_BonusTaken = false;
};
