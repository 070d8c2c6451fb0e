#pragma once

// What the tests of a community project's screens share: the real service with the projects that it starts with,
// the app's texts, and community projects in the device's caches.

#include <string>
#include <string_view>

#include "appui/shell/AppNavigation.h"
#include "appui/shell/ProjectNavigation.h"
#include "appui/shell/UIController.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/BlockedItems.h"
#include "data/projects/community/ProjectCategory.h"
#include "designer/Studio.h"
#include "desktop/host/automation/Target.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/CppUtil.h"
#include "runtime/format/DocumentServices.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/EngineTest.h"

namespace appui::test {

// The seeded "Apple Catch" by Captain Comet, and its remix "Banana Catch" by Maple Fox.
inline constexpr std::string_view kOriginal = "a61c33c9cd012db16281d453";
inline constexpr std::string_view kRemix = "af2456975a34c46973916421";

class CommunityFixture : public ::test::OnBothDevices<> {
protected:
    CommunityFixture() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        runtime::DocumentServices::install();
        editor::DesignerNavigation::install(&m_navigation);
        widgets::Navigation::install(&m_appNavigation);
        // The reported projects are kept in the preferences, which outlive a test.
        data::BlockedProjects().clear();
        router.clearSceneBackStack();
        router.goHome();
        seconds(0.5);
    }
    ~CommunityFixture() override {
        router.clearSceneBackStack();
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        editor::DesignerNavigation::install(nullptr);
        widgets::Navigation::install(nullptr);
    }

    template <class Screen>
    static Screen* shown() {
        return dynamic_cast<Screen*>(
            engine::Director::sharedInstance()->getRunningScene()->getChildByTag(tags::kScreenLayer));
    }

    /// A community project in a list's cache, with what the service said of it.
    static data::ProjectItem* cached(std::string_view id, std::string_view name, const std::string& summary,
                                     ::test::FileTree files = {}) {
        files["summary.json"] = summary;
        const std::string list = data::ProjectCategory::create({.id = "recent", .published = true})
                                     ->getDir(data::ProjectCategory::Folder::Create);
        const std::string root = data::CppUtil::getAppSupportDir();
        return ::test::makeCachedProject(list.substr(root.size()) + std::string(id), name, std::move(files));
    }

    /// The busy spinner, on the scene or on a screen of it.
    static bool spinnerShown(const engine::Node* node = nullptr) {
        if (!node) node = engine::Director::sharedInstance()->getRunningScene();
        if (node->getChildByTag(tags::kSpinner)) return true;
        for (const engine::Node* child : node->getChildren()) {
            if (spinnerShown(child)) return true;
        }
        return false;
    }

    void settle() {
        server.settle([this] { frames(3); });
    }

    ::test::LocalService server;
    ProjectNavigation m_navigation;
    AppNavigation m_appNavigation;
    UIController& router = *UIController::sharedInstance();
};

}
