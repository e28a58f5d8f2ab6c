/*
 * Turns a number of points into a rank display and can count the bar from one value to another
 * over time. Init keeps the points and table, looks up the rank and hands the numbers to InitUI,
 * which fills the badges and labels and leaves the bar to SetPoints. The counting routine reads
 * the table that Init stored, so Init has to come before FromToAnim, as it does in ShowStars.
 * Separately, update watches for presses while the preview is open and schedules its closing.
 */
#include "game/meta/RankProgress.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/meta/RankUpData.h"
#include "game/res/ResourceManager.h"
#include "game/shell/GameUser.h"
#include "game/shell/InstantiateWith.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(RankProgress);

RankProgress::RankProgress(const RankProgress& other)
    : vr::Component(other), pointsProgress(other.pointsProgress), pointsText(other.pointsText),
      curRankText(other.curRankText), nextRankText(other.nextRankText), curLvIcon(other.curLvIcon),
      nextLvIcon(other.nextLvIcon), rankPreview(other.rankPreview) {}

void RankProgress::Describe(vr::TypeBuilder<RankProgress>& t) {
    t.field("pointsProgress", &RankProgress::pointsProgress)
        .field("pointsText", &RankProgress::pointsText)
        .field("curRankText", &RankProgress::curRankText)
        .field("nextRankText", &RankProgress::nextRankText)
        .field("curLvIcon", &RankProgress::curLvIcon)
        .field("nextLvIcon", &RankProgress::nextLvIcon)
        .field("rankPreview", &RankProgress::rankPreview)
        .method("OnClickRankIcon", &RankProgress::OnClickRankIcon)
        .method("ClosePreview", &RankProgress::ClosePreview);
}

void RankProgress::start() {
    if (vr::SceneObject* preview = rankPreview.get()) preview->setActive(false);
}

std::shared_ptr<const RankUpData> RankProgress::Table() {
    // The static keeps the first result, a null one too, so a failed load is not tried again in
    // the same run.
    static const std::shared_ptr<const RankUpData> table = [] {
        const auto file = vr::AssetDatabase::instance().load<vr::TextAsset>(tablePath);
        // With exceptions switched off, broken text parses to a discarded value, which fails
        // is_object below just as a missing file's null does.
        const auto j = file ? nlohmann::json::parse(file->text, nullptr, false) : nlohmann::json();
        std::vector<RankUpStruct> lines;
        const auto list = j.is_object() ? j.find("lines") : j.end();
        // A line of the wrong shape is dropped alone and the rest still count; Create then refuses
        // the table if what remains is out of order.
        if (j.is_object() && list != j.end() && list->is_array())
            for (auto& line : *list)
                if (line.is_array() && line.size() == 2 && line[0].is_number_integer() && line[1].is_number_integer())
                    lines.push_back({line[0].get<int32_t>(), line[1].get<int64_t>()});
        if (lines.empty()) GameDebug::LogError(std::string("Rank table \"") + tablePath + "\": no lines of [rank, points]");
        return lines.empty() ? nullptr : RankUpData::Create(std::move(lines));
    }();
    return table;
}

int64_t RankProgress::TotalStars(const GameUser& user) {
    int64_t stars = 0;
    // A negative entry counts as none: 3, -1 and 2 give 5.
    for (int32_t s : user.levelStars()) stars += std::max(0, s);
    return stars;
}

RankProgress* RankProgress::ShowStars(vr::Transform* parent, int64_t fromStars, int64_t toStars) {
    RankProgress* rank = InstantiateWith<RankProgress>(resultWidgetPath, parent);
    if (!rank) return nullptr;
    rank->Init(fromStars, Table());
    if (toStars != fromStars) rank->FromToAnim(fromStars, toStars, {});
    return rank;
}

void RankProgress::Init(int64_t curPoints, std::shared_ptr<const RankUpData> rankUpData) {
    m_CurPoints = curPoints;
    m_RankUpData = std::move(rankUpData);
    const RankUpData* table = m_RankUpData.get();
    if (!table) {
        GameDebug::LogError("m_RankUpData == null");
        // With no table the limit is 0 and both ranks are equal, so SetPoints draws a full bar and
        // the ∞ text; badges and rank labels stay as they were.
        SetPoints(curPoints, 0, 0, 0);
        return;
    }
    // With lines [1, 10], [2, 30], [3, 60], 15 points are rank 2 and its line gives 30, so the bar
    // reads 15 / 30. At 30 points the rank is 3, the highest, and the limit passed on is 0.
    const int rank = table->GetRank(curPoints);
    const auto line = table->GetMaxRank() >= rank + 1 ? table->GetTitle(rank) : std::nullopt;
    InitUI(curPoints, line ? line->rankUpPoints : 0, rank, table->GetMinRank(), table->GetMaxRank());
}

void RankProgress::SetPoints(int64_t curPoints, int64_t lvUpPoints, int curRank, int maxRank) {
    if (vr::Slider* bar = pointsProgress.get()) {
        bar->setMaxValue(static_cast<float>(lvUpPoints > 0 ? lvUpPoints : curPoints));
        bar->setValueWithoutNotify(static_cast<float>(curPoints));
    }
    if (vr::Text* text = pointsText.get())
        text->setText(curRank < maxRank ? StringFormat::Format("{0} / {1}", curPoints, lvUpPoints)
                                        : StringFormat::Format("{0} / ∞", curPoints));
}

void RankProgress::SetIcon(vr::Image* icon, int rank, bool show) {
    if (!icon) return;
    icon->setSprite(
        show ? ResourceManager::LoadSprite(ResourceManager::rankIconsPath, StringFormat::Format(rankIconName, rank))
             : nullptr);
    // A badge without a picture is hidden.
    icon->gameObject()->setActive(icon->sprite() != nullptr);
}

void RankProgress::InitUI(int64_t curPoints, int64_t lvUpPoints, int curRank, int minRank, int maxRank) {
    SetPoints(curPoints, lvUpPoints, curRank, maxRank);
    const bool ranked = curRank >= minRank;
    SetIcon(curLvIcon.get(), curRank, ranked);
    if (vr::Text* text = curRankText.get()) {
        text->setText(std::to_string(curRank));
        text->gameObject()->setActive(ranked);
    }
    const bool hasNext = curRank < maxRank;
    SetIcon(nextLvIcon.get(), curRank + 1, hasNext);
    if (vr::Text* text = nextRankText.get()) {
        text->setText(std::to_string(curRank + 1));
        // The switch is on the label's parent, so whatever else sits under that parent disappears
        // with it at the highest rank.
        if (vr::Transform* group = text->transform().parent()) group->gameObject()->setActive(hasNext);
    }
}

void RankProgress::FromToAnim(int64_t fromPoints, int64_t toPoints, std::function<void()> OnEnd) {
    // Ends a count still under way, so that two routines never write to the same bar.
    stopRoutine(m_Anim);
    if (!gameObject()->activeInHierarchy()) {
        Init(toPoints, m_RankUpData);
        return;
    }
    m_Anim = startRoutine(PlayFromToAnim(fromPoints, toPoints, std::move(OnEnd)));
}

vr::Routine RankProgress::PlayFromToAnim(int64_t fromPoints, int64_t toPoints, std::function<void()> OnEnd) {
    // The local pointer keeps this table alive over the waits, even if another Init replaces
    // m_RankUpData.
    const std::shared_ptr<const RankUpData> table = m_RankUpData;
    // Having nothing to count still takes animTime, so OnEnd does not come at once.
    if (fromPoints == toPoints || toPoints < 0 || !table) {
        co_await vr::seconds(animTime);
        if (OnEnd) OnEnd();
        co_return;
    }
    Init(fromPoints, table);
    int rank = table->GetRank(fromPoints);
    const auto down = table->GetTitle(rank);
    int64_t lvDownPoints = down ? down->rankUpPoints : 0;
    int64_t lvUpPoints = table->GetRankUpPoints(fromPoints);
    // A step sized for 60 frames a second; the end snaps to the target whatever the rate.
    const double step = double(toPoints - fromPoints) / (animTime * 60.0);
    // The running value is a double so that fractions of a step add up: from 0 to 45 the step is
    // 0.5, which whole numbers would lose.
    double running = double(fromPoints);
    for (float timer = 0; timer <= animTime;) {
        timer += vr::Time::deltaTime();
        co_await vr::nextFrame();
        running += step;
        const int64_t cur = static_cast<int32_t>(running);
        if (cur >= lvUpPoints) {
            lvUpPoints = table->GetRankUpPoints(cur);
            rank = table->GetRank(cur);
            GameDebug::Log(StringFormat::Format("满了 new  lvUpPoints:{0}", lvUpPoints));
            Init(cur, table);
        } else if (lvDownPoints >= cur) {
            rank = table->GetRank(cur);
            if (const auto line = table->GetTitle(rank)) lvDownPoints = line->rankUpPoints;
            Init(cur, table);
        }
        SetPoints(cur, lvUpPoints, rank, table->GetMaxRank());
    }
    Init(toPoints, table);
    if (OnEnd) OnEnd();
}

void RankProgress::OnClickRankIcon() {
    lastClickShowTime = vr::Time::realtimeSinceStartup();
    if (vr::SceneObject* preview = rankPreview.get()) preview->setActive(true);
}

void RankProgress::ClosePreview() {
    // A tap on the badge is itself a press that update can see while the preview is open. A close
    // due 0.1 s after the click finds it less than 0.3 s old and leaves the preview open; with a
    // click 5 s old it closes.
    if (vr::Time::realtimeSinceStartup() - lastClickShowTime < previewKeepTime) return;
    if (vr::SceneObject* preview = rankPreview.get()) preview->setActive(false);
}

void RankProgress::update() {
    if (!rankPreview || !rankPreview->activeSelf()) return;
    bool began = vr::Input::getMouseButtonDown(0);
    for (int i = 0; i < vr::Input::touchCount() && !began; ++i)
        began = vr::Input::getTouch(i).phase == vr::PointerPhase::Down;
    if (began) invoke("ClosePreview", previewCloseDelay);
}
