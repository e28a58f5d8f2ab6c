#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/nav/AlphaShowHideUI.h"

namespace vr {
class Text;
class Image;
} // namespace vr

// The info bubble: a text on a background that sizes itself to it.
class TipsPanel : public AlphaShowHideUI {
    VR_COMPONENT(TipsPanel, AlphaShowHideUI)
public:
    static void Describe(vr::TypeBuilder<TipsPanel>& t);

    vr::Handle<vr::Text> contentText;
    vr::Handle<vr::Image> bg;

    void Init(const std::string& content);
    void Init(const std::string& content, vr::Vector2 anchoredPos);
    std::string Content() const;

private:
    vr::Routine Relayout();
};
