/*
 * Keeps the newest application object in a global that the rest of the program can reach, launches
 * it, and maps language codes to the engine's enum.
 */
#include "engine/scene/Application.h"

#include <utility>

namespace engine {

namespace {

Application* g_application = nullptr;

constexpr std::pair<std::string_view, LanguageType> kLanguages[] = {
    {"zh", LanguageType::Chinese}, {"fr", LanguageType::French},   {"de", LanguageType::German},
    {"es", LanguageType::Spanish}, {"ja", LanguageType::Japanese},
};

}

Application* Application::sharedInstance() {
    return g_application;
}

Application::Application() {
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

bool Application::run() {
    // A failed launch leaves the flag false, so a later call tries again; after a success the call
    // only returns true.
    if (!m_bLaunched) m_bLaunched = applicationDidFinishLaunching();
    return m_bLaunched;
}

LanguageType Application::languageFromCode(std::string_view code) {
    for (const auto& [known, language] : kLanguages) {
        if (known == code) return language;
    }
    return LanguageType::English;
}

}
