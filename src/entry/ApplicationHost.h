#pragma once

#include <string>

#include "engine/scene/Application.h"

/// The one application object: it sets up what must exist before the first screen, and pauses and resumes the app.
class ApplicationHost final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The page id of the screen on display; empty when it has none.
    static std::string getScreenId();
};
