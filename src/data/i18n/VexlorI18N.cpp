// VexlorI18N: texts, the choice of language, and the names of a language's files.

#include "data/i18n/VexlorI18N.h"

#include <algorithm>

#include "data/i18n/LanguageTables.h"
#include "data/storage/Prefs.h"
#include "engine/core/Immortal.h"
#include "engine/core/MissingAssets.h"
#include "platform/CppUtil.h"
#include "util/Utils.h"

namespace {

using data::CppUtil;
using data::Prefs;

constexpr std::string_view kEnglish = "en";

struct Language {
    std::string_view code;
    std::string_view nativeName;
    std::string_view nameKey;
};

// The order matters: `describe` gives the position as the index, and `debugNextLanguage` steps
// through it. "en" must stay in the list, as `getLanguageDescription` dereferences its lookup.
constexpr Language kLanguages[] = {
    {"zh-CN", "中文简体", "TEXT_SETTINGS_LANG_VALUE_CHINESE_SIMPLIFIED"},
    {"zh-HK", "繁體中文", "TEXT_SETTINGS_LANG_VALUE_CHINESE_TRADITIONAL_HONG_KONG"},
    {"nl", "Nederlands", "TEXT_SETTINGS_LANG_VALUE_DUTCH"},
    {"en", "English", "TEXT_SETTINGS_LANG_VALUE_ENGLISH"},
    {"fr", "Français", "TEXT_SETTINGS_LANG_VALUE_FRENCH"},
    {"de", "Deutsch", "TEXT_SETTINGS_LANG_VALUE_GERMAN"},
    {"it", "Italiano", "TEXT_SETTINGS_LANG_VALUE_ITALIAN"},
    {"ja", "にほんご", "TEXT_SETTINGS_LANG_VALUE_JAPANESE"},
    {"ko", "한국어", "TEXT_SETTINGS_LANG_VALUE_KOREAN"},
    {"pt-BR", "Português (Brasil)", "TEXT_SETTINGS_LANG_VALUE_PORTUGESE_BRAZIL"},
    {"es-ES", "Español (EU)", "TEXT_SETTINGS_LANG_VALUE_SPANISH_EU"},
    {"es-MX", "Español (Latinoamericano)", "TEXT_SETTINGS_LANG_VALUE_SPANISH_LATIN_AMERICA"},
    {"sv", "Svenska", "TEXT_SETTINGS_LANG_VALUE_SWEDISH"},
    {"th", "ไทย", "TEXT_SETTINGS_LANG_VALUE_THAI"},
};

// Numbers without an entry, such as 3, are mapped to English.
constexpr std::pair<int, std::string_view> kEngineLanguages[] = {
    {0, "en"}, {1, "zh"}, {2, "fr"}, {4, "de"}, {5, "es"}, {9, "ja"},
};

struct Listeners : std::vector<std::function<void()>> {};

data::LanguageTables& tables() {
    return data::LanguageTables::sharedInstance();
}

// Matches the whole code exactly, so "zh" finds nothing. The result points into `kLanguages`,
// which lets callers step to the neighbour or work out the index.
const Language* findLanguage(std::string_view code) {
    const Language* found = std::ranges::find(kLanguages, code, &Language::code);
    return found == std::end(kLanguages) ? nullptr : found;
}

// `language` must be an element of `kLanguages`, not a copy, since the index is its distance from
// the start: 2 for "nl".
LanguageDescription describe(const Language& language) {
    return {static_cast<int>(&language - kLanguages), VexlorI18N::get(language.nameKey),
            std::string(language.nativeName), std::string(language.code)};
}

std::string chosenLanguage() {
    const Prefs* prefs = Prefs::prefs();
    // Both flags are needed; an override without a stored language still follows the device.
    if (prefs->isDeviceLanguageOverridden() && prefs->isAppLanguageSet()) return prefs->getAppLanguage();
    return VexlorI18N::getSupportedCurrentDeviceLanguage();
}

}

const std::string& VexlorI18N::get(std::string_view key) {
    if (const std::string* text = find(key)) return *text;
    // Names of media and other plain words are looked up too, and are their own English text.
    if (key.starts_with("TEXT_")) engine::MissingAssets::report(key);
    // The key is stored for good because the returned reference must outlive the caller's view.
    return tables().keep(key);
}

const std::string* VexlorI18N::find(std::string_view key) {
    return tables().findText(key);
}

// Missing choices are not reported, since in English the table is empty and a lookup gives the
// key.
const std::string& VexlorI18N::getChoice(std::string_view key) {
    const std::string* text = findChoice(key);
    return text ? *text : tables().keep(key);
}

const std::string* VexlorI18N::findChoice(std::string_view key) {
    return tables().findChoice(key);
}

std::optional<BlockText> VexlorI18N::findBlockText(std::string_view stepName) {
    return tables().findBlockText(stepName);
}

void VexlorI18N::addLanguageListener(std::function<void()> listener) {
    // The class offers no way to remove a listener, so whatever it captures must stay valid for
    // every later switch.
    engine::immortal<Listeners>().push_back(listener);
    // Before the first language there are no texts to read; the first `setLanguage` will make the
    // call then.
    if (!getLanguage().empty()) listener();
}

void VexlorI18N::initAppLanguage() {
    setLanguage(kEnglish);
}

bool VexlorI18N::refreshAppLanguage() {
    const std::string chosen = chosenLanguage();
    if (chosen == getLanguage()) return false;
    setLanguage(chosen);
    return true;
}

void VexlorI18N::setLanguage(std::string_view code) {
    // The tables come first, because listeners read their wording from them.
    tables().load(code);
    // Adding to the list while looping over it could reallocate it. A listener added meanwhile is
    // missing from the copy, but `addLanguageListener` calls it at once.
    const Listeners listeners = engine::immortal<Listeners>();  // one of them may add another
    for (const auto& listener : listeners) listener();
}

// File names and `isEnglish` follow the new code, while the loaded texts stay and no listener
// runs. A following `refreshAppLanguage` that arrives at the same code loads nothing.
void VexlorI18N::setLanguageHack(std::string_view code) {
    tables().setCode(code);
}

void VexlorI18N::initMediaLibStringsForAppLanguageHack() {
    tables().mergeMediaLibrary();
}

void VexlorI18N::debugNextLanguage() {
    const Language* current = findLanguage(getLanguage());
    // The last entry, "th", and a code outside the list both lead to "en".
    const bool hasNext = current && current + 1 != std::end(kLanguages);
    setLanguage(hasNext ? current[1].code : kEnglish);
}

std::string VexlorI18N::getLanguage() {
    return tables().code();
}

bool VexlorI18N::isEnglish() {
    return getLanguage() == kEnglish;
}

std::vector<LanguageDescription> VexlorI18N::getLanguages() {
    std::vector<LanguageDescription> languages;
    std::ranges::transform(kLanguages, back_inserter(languages), describe);
    return languages;
}

LanguageDescription VexlorI18N::getLanguageDescription() {
    const Language* current = findLanguage(getLanguage());
    return describe(current ? *current : *findLanguage(kEnglish));
}

std::string VexlorI18N::getSupportedCurrentDeviceLanguage() {
    const std::string language = CppUtil::getDeviceLanguage();
    const std::string region = getDeviceRegion();
    // Portuguese has one variant, whatever the region. Spanish with region "AR" becomes "es-MX",
    // and Chinese with region "TW" becomes "zh-HK".
    if (language == "pt") return "pt-BR";
    if (language == "zh") return region == "HK" || region == "TW" ? "zh-HK" : "zh-CN";
    if (language == "es") return region == "ES" ? "es-ES" : "es-MX";
    // Takes only bare codes: "sv" stays, while "pl", or a language that already carries a region,
    // becomes "en".
    return !_containsRegion(language) && findLanguage(language) ? language : std::string(kEnglish);
}

bool VexlorI18N::usingNonEnglishDeviceLanguage() {
    return !Prefs::prefs()->isDeviceLanguageOverridden() && getSupportedCurrentDeviceLanguage() != kEnglish;
}

std::string_view VexlorI18N::mapEngineLanguage(int kind) {
    for (const auto& [number, code] : kEngineLanguages) {
        if (number == kind) return code;
    }
    return kEnglish;
}

std::string VexlorI18N::getDeviceLocale() {
    return CppUtil::getDeviceLanguage() + '-' + getDeviceRegion();
}

std::string VexlorI18N::getDeviceRegion() {
    return CppUtil::getDeviceRegion();
}

std::string VexlorI18N::getHttpLocaleParameter() {
    const std::string code = getLanguage();
    const std::string region = getDeviceRegion();
    // Region "TW" is shown the "zh-HK" texts but keeps its own locale here. Otherwise a code with
    // a region ignores the device's: "es-MX" with region "AR" stays "es-MX".
    if (code == "zh-HK" && region == "TW") return "zh-TW";
    return _containsRegion(code) ? code : code + '-' + region;
}

std::string VexlorI18N::getLanguagePath() {
    return isEnglish() ? std::string() : getLanguage() + '/';
}

std::string VexlorI18N::getTemplateDir(std::string_view base, std::string_view name) {
    const std::string english = std::string(base).append(name);
    // `name` has to end in "/" for the language folder to lie inside it. In English both paths are
    // equal, so the check changes nothing.
    const std::string translated = english + getLanguagePath();
    return runtime::Utils::fileExists(translated) ? translated : english;
}

std::string VexlorI18N::getActorDir(std::string_view folder) {
    return std::string(folder) + getLanguagePath();
}

std::string VexlorI18N::getCommonResource(std::string_view name) {
    return getLanguagePath().append(name);
}

std::string VexlorI18N::getResourceFile(std::string_view name) {
    const std::vector<std::string> pieces = runtime::Utils::split(name, ".");
    // "a.b.json" splits into three pieces and comes back unchanged, as does a name without a dot.
    if (isEnglish() || pieces.size() != 2) return std::string(name);
    return pieces[0] + '-' + getLanguage() + '.' + pieces[1];
}

bool VexlorI18N::_containsRegion(std::string_view code) {
    return code.find('-') != std::string_view::npos;
}
