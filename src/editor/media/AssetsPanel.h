/*
 * Declares a page that shows one theme's assets and holds the buttons made from them. The arrays
 * are filled once, during init, and are the common ground of the class: strips are built from
 * them, previews walk the toggles, and the getters expose them. Until init has succeeded the
 * chooser pointer is null, so taps and previews make sense only on a panel that create returned.
 */
#pragma once

#include <string>

#include "editor/MediaTypes.h"
#include "editor/media/MediaCategory.h"
#include "engine/core/Containers.h"
#include "util/json/JsonFwd.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class MenuItemToggle;
}

namespace editor {

class MediaChooser;

/// The assets of one media-library theme: a strip per group of actors, then backgrounds, scenes, sounds and music,
/// as the chooser's kinds allow, with buttons to the neighbouring themes and back to the theme list.
class AssetsPanel : public MediaStripPage {
public:
    static AssetsPanel* create(MediaChooser* chooser, std::string_view theme, MediaTypes kinds) {
        return engine::create<AssetsPanel>(chooser, theme, kinds);
    }
    using MediaStripPage::init;
    bool init(MediaChooser* chooser, std::string_view theme, MediaTypes kinds);

    void setContentSize(engine::Size size) override;
    // Changes the page and its theme menu together, so that they keep the same priority.
    void setCustomTouchPriority(int priority);
    std::string logId() const override { return "assetspanel"; }

    void previewSound(engine::MenuItem* toggle) { _preview(toggle); }
    void previewMusic(engine::MenuItem* toggle) { _preview(toggle); }

    const std::string& getTheme() const { return m_sTheme; }
    engine::MenuItem* getPreviousThemeButton() const { return m_pPrevious; }
    engine::MenuItem* getNextThemeButton() const { return m_pNext; }
    engine::Array* getBackgrounds() const { return m_pBackgrounds; }
    engine::Array* getScenes() const { return m_pScenes; }
    engine::Array* getActorGroups() const { return m_pActorGroups; }
    engine::Array* getSounds() const { return m_pSounds; }
    engine::Array* getMusic() const { return m_pMusic; }
    engine::Array* getSoundToggles() const { return m_pSoundToggles; }
    engine::Array* getMusicToggles() const { return m_pMusicToggles; }

    /// The menu of the theme buttons.
    static constexpr int kThemeMenuTag = 1111;

protected:
    void _deliver(engine::MenuItem* item) override;

private:
    void _readManifest();
    // Gives buttons that already carry their dictionary and tap callback. The array may be empty
    // but is never null.
    engine::Array* collectAssets(const util::JsonValue& section, const std::string& dir);
    engine::MenuItem* _themeButton(const std::string& theme, bool before);
    void _addToggles(engine::Array* items, engine::Array* toggles, bool music);
    void _addSoundStrip(engine::Array* items, engine::Array* toggles);
    void _preview(engine::MenuItem* toggle);

    // A plain pointer that does not keep the chooser alive; _deliver uses it without a null check.
    MediaChooser* m_pChooser = nullptr;
    MediaTypes m_kinds;
    // The untranslated key, used both for the manifest's path and, through tr, for the title.
    std::string m_sTheme;
    // All groups start as empty arrays, so code can count and loop over them even when the
    // manifest lacks a section.
    engine::Ref<engine::Array> m_pBackgrounds = engine::Array::create();
    engine::Ref<engine::Array> m_pScenes = engine::Array::create();
    // An array of arrays, one inner array per actor section.
    engine::Ref<engine::Array> m_pActorGroups = engine::Array::create();
    engine::Ref<engine::Array> m_pSounds = engine::Array::create();
    engine::Ref<engine::Array> m_pMusic = engine::Array::create();
    // Parallel to m_pSounds: the toggle at index k previews the sound at index k.
    engine::Ref<engine::Array> m_pSoundToggles = engine::Array::create();
    engine::Ref<engine::Array> m_pMusicToggles = engine::Array::create();
    // Null when the theme has no predecessor; the next button follows the same rule.
    engine::MenuItem* m_pPrevious = nullptr;
    engine::MenuItem* m_pNext = nullptr;
    engine::Menu* m_pThemeMenu = nullptr;
    engine::Label* m_pTitle = nullptr;
};

}
