#pragma once

#include <string_view>

namespace engine {

enum class LanguageType { English = 0, Chinese = 1, French = 2, German = 4, Spanish = 5, Japanese = 9 };

/// The base of the one application object, which hears of the three moments of the app's life.
class Application {
public:
    /// The last one made, for as long as it lives. Null before.
    static Application* sharedInstance();

    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    /// Launches the app, once; false when that failed. The host then calls `Director::mainLoop` for each frame.
    bool run();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    /// The kind of a two-letter language code; English for one that has none.
    static LanguageType languageFromCode(std::string_view code);

private:
    bool m_bLaunched = false;
};

}
