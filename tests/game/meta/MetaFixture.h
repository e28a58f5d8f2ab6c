#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/nav/ViewControllerNav.h"
#include "game/sdk/AdManager.h"
#include "tests/game/sdk/FakeAdController.h"
#include "tests/game/shell/RecordingGame.h"
#include "tests/game/shell/ShellFixture.h"

// A started game on a fresh profile, a navigation stack to open the screens on and one scripted
// advert network behind an advert manager.
class MetaFixture : public ShellFixture {
protected:
    MetaFixture() {
        game = RecordingGame::Create(100, 10);
        frames(1);
        auto network = std::make_unique<FakeAdController>("fake", calls);
        ad = network.get();
        std::vector<std::unique_ptr<AdController>> networks;
        networks.push_back(std::move(network));
        ads.Init(std::move(networks));
        nav = vr::SceneObject::create("MetaNav")->addComponent<ViewControllerNav>();
    }

    template <class T> T* open() {
        T* display = nav->LoadDisplay<T>();
        frames(3);
        return display;
    }
    // The text of the label at `path` below `root`, or "<none>".
    static std::string TextAt(const vr::SceneObject* root, const char* path) {
        const vr::SceneObject* found = root ? root->findChild(path) : nullptr;
        const auto* text = found ? found->getComponent<vr::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }

    RecordingGame* game = nullptr;
    std::vector<std::string> calls;
    FakeAdController* ad = nullptr;
    AdManager ads;
    ViewControllerNav* nav = nullptr;
};
