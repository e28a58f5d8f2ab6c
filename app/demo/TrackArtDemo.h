#pragma once
#include <string>
#include <vector>

#include "app/demo/TrackArtRow.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

// The track art show: every visual template of the run laid out in rows down a track under
// the game's light, fog and camera. Effects burst again and again so a still frame catches
// them. The run report counts the templates that loaded and drew something ("templates"),
// names them ("trackArt.shown") and those that did not ("trackArt.missing").
class TrackArtDemo : public vr::Component {
    VR_COMPONENT(TrackArtDemo, vr::Component)
public:
    static void Describe(vr::TypeBuilder<TrackArtDemo>& t);

    std::vector<TrackArtRow> rows;
    float startZ = 4.f;
    // Moves the camera down the track, to look at the far rows.
    float viewZ = 0.f;
    vr::Handle<vr::Transform> view;

protected:
    void start() override;
    void update() override;
    // A template's first showing, for shows that look closer at what they lay out.
    virtual void Inspect(const std::string& /*path*/, vr::SceneObject& /*shown*/) {}
    virtual void Report();

private:
    struct Spot {
        std::string path;
        vr::Vector3 at;
        float replay = 0;
        double nextAt = 0;
    };

    vr::SceneObject* Show(const std::string& path, vr::Vector3 at);

    std::vector<Spot> m_Spots;
    std::vector<std::string> m_Shown, m_Missing;
};
