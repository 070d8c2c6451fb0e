#pragma once

// What the tests of the community's add-on screens share: the real service with the add-ons that it starts with, the
// features of a platform that has Minecraft, and no add-on reported.

#include <string>
#include <string_view>
#include <vector>

#include "appui/mcaddons/community/QVMCAddonTabBarPanel.h"
#include "data/mcaddons/MCAddons.h"
#include "data/projects/community/BlockedItems.h"
#include "engine/scene/TransitionCrossFade.h"
#include "platform/Settings.h"
#include "tests/appui/community/details/CommunityFixture.h"
#include "util/JsonUtils.h"

namespace appui::test {

/// An add-on as a list's reply describes it.
inline engine::Ref<data::MCCommunityAddon> addonFrom(std::string_view json, std::string_view folder = "/nowhere/") {
    util::JsonDocument document;
    document.Parse(json.data(), json.size());
    engine::Ref<data::MCCommunityAddon> addon = data::MCCommunityAddon::create(folder);
    addon->deserialize(document);
    return addon;
}

inline std::vector<std::string> namesOf(const data::MCCommunityAddonList& addons) {
    std::vector<std::string> names;
    for (const auto& addon : addons) names.push_back(addon->getName());
    return names;
}

class MCCommunityFixture : public CommunityFixture {
protected:
    MCCommunityFixture() : m_bAllFeatures(std::exchange(platform::Settings::current().allFeatures, true)) {
        data::BlockedMCAddons().clear();
    }
    ~MCCommunityFixture() override {
        data::BlockedMCAddons().clear();
        platform::Settings::current().allFeatures = m_bAllFeatures;
    }

    /// The screen on display, also while it fades in.
    template <class Screen>
    static Screen* running() {
        engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<engine::TransitionCrossFade*>(scene)) scene = fade->getIncomingScene();
        return scene ? dynamic_cast<Screen*>(scene->getChildByTag(tags::kScreenLayer)) : nullptr;
    }

    /// Until the lists and the screenshots that they ask for are in.
    void settleAll() {
        for (int i = 0; i < 4; ++i) {
            seconds(0.3);
            server.settle();
        }
        frames(3);
    }

    size_t requestCount(std::string_view path) const { return server.requests(path).size(); }

private:
    bool m_bAllFeatures;
};

}
