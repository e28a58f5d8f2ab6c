#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/demo/CharactersLane.h"
#include "app/demo/CharactersStep.h"
#include "engine/core/Component.h"

class CharactersProbe;
class GenFXActionEvent;
class PlayAudioActionEvent;

// The character show: the four health statuses side by side with their props in their
// anchors, the enemy and the crowned boss behind. After a moment of standing, every figure
// walks through every action its controller offers; the run report says what played, what
// did not, which events came (and in what order), and which anchors are missing.
class CharactersDemo : public vr::Component {
    VR_COMPONENT(CharactersDemo, vr::Component)
public:
    CharactersDemo() = default;
    CharactersDemo(const CharactersDemo& other);
    ~CharactersDemo() override;
    static void Describe(vr::TypeBuilder<CharactersDemo>& t);

    std::vector<CharactersLane> lanes;
    float showTime = 2; // seconds everyone stands for the camera first

    // The anchors every player figure carries.
    static const std::vector<std::string>& PlayerAnchors();

protected:
    void start() override;
    void lateUpdate() override;

private:
    struct Walk {
        std::string model;
        vr::Handle<ZRoleCtrl> role;
        vr::Handle<CharactersProbe> probe;
        const std::vector<CharactersStep>* script = nullptr;
        size_t step = 0;
        bool applied = false, reached = false;
        double startedAt = 0, reachedAt = 0;
        size_t heardBefore = 0;
        std::unique_ptr<GenFXActionEvent> fx;
        std::unique_ptr<PlayAudioActionEvent> sound;
    };

    void Dress(const CharactersLane& lane);
    void Advance(Walk& walk, double now);
    void Apply(Walk& walk, const CharactersStep& step);
    void Finish(Walk& walk, const CharactersStep& step, bool played);
    void CheckEvents(const Walk& walk, const CharactersStep& step);
    void FeedActionEvents(Walk& walk, const CharactersStep& step);
    void Report();

    std::vector<Walk> m_Walks;
    int m_Played = 0;
    int m_FxSpawned = 0;
    std::vector<std::string> m_Missed, m_OrderFaults, m_AnchorsMissing;
};
