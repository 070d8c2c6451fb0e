/*
 * Declares how editors and players leave for another screen or bring up a guide. No field
 * remembers the current project, so requests about a particular one name its folder or item.
 */
#pragma once

#include "designer/DesignerNavigation.h"

namespace appui {

/// The router's answers to where the editors and players go.
class ProjectNavigation : public editor::DesignerNavigation {
public:
    void goBackFromProjectEditor(std::string_view dir) override;
    void goBackFromProjectEditorAfterSavingProject() override;
    void reopenProject(std::string_view dir, std::unique_ptr<editor::ProjectBackgroundForegroundState> state) override;
    void tellOnNextScreen(std::string_view key) override;
    void goBackFromPlayer() override;
    void goCopyOfProject(std::string_view dir) override;
    void goProject(data::ProjectItem* project) override;
    void goBackAndShowProjectDetails(std::string_view dir) override;
    // The default page applies to calls through this class; a call through the base uses the
    // base's own declaration, because default arguments follow the static type.
    void showPairingGuide(engine::Node* parent, int page = 0) override;
    void showMicrobitGuide(engine::Node* parent) override;
    bool showMicrobitGuideForPlay(engine::Node* parent, engine::Callback<> uploaded) override;
    void showMinecraftGuide(engine::Node* parent, const std::string& command) override;
};

}
