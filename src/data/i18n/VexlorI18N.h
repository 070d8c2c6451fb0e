#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "util/text/Format.h"

namespace engine {
class Label;
}

/// A language that the app can be shown in.
struct LanguageDescription {
    int index = 0;
    std::string displayName;  ///< In the current language.
    std::string nativeName;
    std::string code;
    bool selected = false;  ///< For the language dialog to set.
};

/// The wording of one kind of block. The texts stay valid for the life of the process.
struct BlockText {
    std::string_view label;
    std::optional<std::string_view> searchLabel;
};

/// All texts that users see, in the current language, and what else depends on that language.
///
/// Lookups are safe on any thread, and the texts they give stay valid for the life of the process.
/// The language is switched on the main thread.
class VexlorI18N {
public:
    /// The text for `key`, or the key itself when there is none.
    static const std::string& get(std::string_view key);
    /// The text for `key` with its {fmt} fields filled. A translation with bad fields is shown unformatted.
    template <class... Args>
    static std::string format(std::string_view key, const Args&... args) {
        return util::formatText(get(key), args...);
    }
    /// The text for `key`, or null. For keys that may well have none.
    static const std::string* find(std::string_view key);

    /// The shown text of a dropdown's choice (socket type + ":" + stored value), or the key itself.
    static const std::string& getChoice(std::string_view key);
    static const std::string* findChoice(std::string_view key);

    /// What the current language's block file says of a step, if anything.
    static std::optional<BlockText> findBlockText(std::string_view stepName);

    /// Calls `listener` after every `setLanguage`, and at once if there was one already. This is how the step
    /// catalogue (`findBlockText`) and the block categories (`find` of "TEXT_CAT_" + name) take their wording.
    static void addLanguageListener(std::function<void()> listener);

    // The current language.

    /// The app always starts in English.
    static void initAppLanguage();
    /// Switches to the stored choice, or else to the device's language. True when that was a change.
    static bool refreshAppLanguage();
    static void setLanguage(std::string_view code);
    /// Changes the code and loads nothing.
    static void setLanguageHack(std::string_view code);
    /// Takes in the texts of a media library that was unpacked since the last switch. Safe on any thread.
    static void initMediaLibStringsForAppLanguageHack();
    static void debugNextLanguage();

    /// Empty before the first `setLanguage`.
    static std::string getLanguage();
    static bool isEnglish();
    static std::vector<LanguageDescription> getLanguages();
    static LanguageDescription getLanguageDescription();

    static std::string getSupportedCurrentDeviceLanguage();
    static bool usingNonEnglishDeviceLanguage();
    /// The code for one of the engine's numbered languages.
    static std::string_view mapEngineLanguage(int kind);
    static std::string getDeviceLocale();
    static std::string getDeviceRegion();
    /// Language and region as the service wants them: "de-AT".
    static std::string getHttpLocaleParameter();

    // Where the current language keeps its files. In English each gives its arguments back.

    /// "" or "de/".
    static std::string getLanguagePath();
    /// base + name + "de/" if there is such a folder, else base + name.
    static std::string getTemplateDir(std::string_view base, std::string_view name);
    /// folder + "de/".
    static std::string getActorDir(std::string_view folder);
    /// "de/" + name.
    static std::string getCommonResource(std::string_view name);
    /// "explore-de.json" for "explore.json". Only for names with exactly one dot.
    static std::string getResourceFile(std::string_view name);
    static std::string getHelpResourceFile(std::string_view name) { return getResourceFile(name); }
    static std::string getFinderResourceFile(std::string_view name) { return getResourceFile(name); }

    // Features that exist in English only, unless the override offers them in every language.
    static bool supportsNotifications() { return _supportsAll(); }
    static bool supportsFeatureUser() { return _supportsAll(); }
    static bool supportsLoginReg() { return _supportsAll(); }
    static bool supportsTemplatesFromMyProjects() { return _supportsAll(); }
    static bool supportsMinecraft() { return _supportsAll(); }
    static bool supportsCommunity() { return _supportsAll(); }
    static bool supportsCharacterEditorAnimationPreviews() { return _supportsAll(); }
    static bool supportsTerms() { return _supportsAll(); }
    static bool supportsLockedTemplates() { return _supportsAll(); }
    static bool supportsUntranslatedBlocks() { return _supportsAll(); }
    static bool supportsUntranslatedPuzzles() { return _supportsAll(); }
    static bool supportsProxy() { return _supportsAll(); }
    static bool supportsZolvie() { return _supportsAll(); }
    static bool supportsLastPuzzleFeature() { return _supportsAll(); }
    static bool supportsRatings() { return _supportsAll(); }
    static bool supportsSchoolMode() { return _supportsAll(); }
    /// The guides are translated into a few languages more.
    static bool supportsGuides();
    static bool supportsTemplatesFromHomeScreen() { return true; }
    static bool shouldShowCourse(bool isTranslated) { return isTranslated || isEnglish(); }

    // Making room for longer words.

    static bool hasIncompleteTemplateTranslations() { return !isEnglish(); }
    static bool requiresHomeScreenCabinetSubtitles() { return !isEnglish(); }
    static bool allowDialogResizingForTitle() { return !isEnglish(); }
    static float homeScreenCabinetSubtitleScaleFactor();
    static float tourTextScaleFactor();
    static float settingsClassroomTextScaleFactor();
    static bool resizeFinderCategoryNameForSpanish(std::string_view name);
    static bool resizeFinderCategoryNameForSwedish(std::string_view name);
    /// Shrinks a label until its wrapped text fits the height. Like `scaleTextWidth`, does nothing in English.
    static void scaleText(engine::Label* label, engine::Size size);
    static void scaleTextWidth(engine::Label* label, engine::Size size);

    /// Fills the text's field with the kind of device.
    static std::string formatForDevice(std::string_view text);

    static bool isMultiByte(std::string_view text);
    /// Between UTF-8 and code points. Nothing for a text that is not valid; `util::utf8::repair` makes it so.
    static std::optional<std::wstring> s2ws(std::string_view text);
    static std::optional<std::string> ws2s(std::wstring_view text);

private:
    static bool _supportsAll();
    static bool _containsRegion(std::string_view code);
    static bool _fits(engine::Label* label, engine::Size size, engine::Size dimensions, float scale);
};
