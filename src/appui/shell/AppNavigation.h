#pragma once

#include "widgets/screen/Navigation.h"

namespace appui {

/// What the screen base asks of the app, answered by the router and the runtime.
class AppNavigation : public widgets::Navigation {
public:
    void goBack() override;
    void goBackTwoScreens() override;
    void switchSeedNextScene(bool requested) override;
    void goSecretSettings() override;

    void goToHome() override;
    void goToCreate() override;
    void goToProjects() override;
    void goToExplore(std::string_view title) override;
    void createProject(ProjectKind kind) override;

    bool playProjectBehind(engine::Node* screen, std::string_view folder, std::string_view json) override;
};

}
