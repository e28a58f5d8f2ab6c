#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace vr {
class Image;
class SceneObject;
class Slider;
class Text;
} // namespace vr
class GameUser;
class RankUpData;
namespace vr {
class Transform;
}

// The player's rank: a bar of points towards the next rank, the current and next rank with
// their badges, and a preview that a tap on the badge opens. A points change may count up.
class RankProgress : public vr::Component {
    VR_COMPONENT(RankProgress, vr::Component)
public:
    static constexpr float animTime = 1.5f;
    static constexpr const char* rankIconName = "img_rank_icon{0}";
    // A tap elsewhere closes the preview after this long, unless the badge was tapped just now.
    static constexpr float previewCloseDelay = 0.1f;
    static constexpr float previewKeepTime = 0.3f;

    // The game's rank table (points are the stars earned over all levels).
    static constexpr const char* tablePath = "Data/Shop/RankTable";
    // The rank strip the result screen shows.
    static constexpr const char* resultWidgetPath = "Scene/Result/UI/RankProgress";

    RankProgress() = default;
    RankProgress(const RankProgress& other);
    static void Describe(vr::TypeBuilder<RankProgress>& t);

    vr::Handle<vr::Slider> pointsProgress;
    vr::Handle<vr::Text> pointsText;
    vr::Handle<vr::Text> curRankText;
    vr::Handle<vr::Text> nextRankText;
    vr::Handle<vr::Image> curLvIcon;
    vr::Handle<vr::Image> nextLvIcon;
    vr::Handle<vr::SceneObject> rankPreview;

    // The table of `tablePath`, read once; nothing (one error logged) when missing or bad.
    static std::shared_ptr<const RankUpData> Table();
    static int64_t TotalStars(const GameUser& user);
    // Puts the rank strip under `parent` and counts its bar from `fromStars` up to `toStars`.
    static RankProgress* ShowStars(vr::Transform* parent, int64_t fromStars, int64_t toStars);

    void Init(int64_t curPoints, std::shared_ptr<const RankUpData> rankUpData);
    void Refresh(int64_t points) { Init(points, m_RankUpData); }
    void SetPoints(int64_t curPoints, int64_t lvUpPoints, int curRank, int maxRank);
    void InitUI(int64_t curPoints, int64_t lvUpPoints, int curRank, int minRank, int maxRank);
    void FromToAnim(int64_t fromPoints, int64_t toPoints, std::function<void()> OnEnd);
    void OnClickRankIcon();
    void ClosePreview();
    int64_t curPoints() const { return m_CurPoints; }

protected:
    void start() override;
    void update() override;

private:
    vr::Routine PlayFromToAnim(int64_t fromPoints, int64_t toPoints, std::function<void()> OnEnd);
    static void SetIcon(vr::Image* icon, int rank, bool show);

    std::shared_ptr<const RankUpData> m_RankUpData;
    int64_t m_CurPoints = 0;
    double lastClickShowTime = -1.0;
    vr::RoutineHandle m_Anim;
};
