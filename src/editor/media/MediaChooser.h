#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/MediaTypes.h"
#include "editor/media/MediaListeners.h"
#include "widgets/dialogs/Dialog.h"

namespace data {
class ProjectItem;
}

namespace engine {
class Dictionary;
class MenuItem;
}

namespace editor {

/// The dialog through which every editor adds media: one page at a time in its body, the theme list first, then a
/// theme's assets, the actors of a published project, or the media library's download. What the user picks goes to
/// the target as a dictionary, or as a `SoundAssetDef` to a sound target.
class MediaChooser : public Dialog, public ThemePanelListener {
public:
    using Selector = std::function<void(engine::Dictionary*)>;
    using SoundSelector = std::function<void(const SoundAssetDef&)>;

    /// The opener sets listener and target and adds it to the running scene at `depth::kDialog`.
    static MediaChooser* create(MediaTypes kinds, bool reopenLastTheme) {
        return engine::create<MediaChooser>(kinds, reopenLastTheme);
    }
    using Dialog::init;
    bool init(MediaTypes kinds, bool reopenLastTheme);
    ~MediaChooser() override;

    /// Not retained.
    void setListener(MediaChooserListener* listener) { m_pListener = listener; }
    MediaChooserListener* getListener() const { return m_pListener; }
    /// The target is retained until the chooser goes; `selector` is called with the result dictionary.
    void setTarget(engine::Object* target, Selector selector);
    /// The same target slot; sounds arrive as a `SoundAssetDef`.
    void setSoundTarget(engine::Object* target, SoundSelector selector);
    engine::Object* getTarget() const { return m_pTarget; }
    const Selector& getSelector() const { return m_selector; }
    const SoundSelector& getSoundSelector() const { return m_soundSelector; }
    MediaTypes getMediaTypes() const { return m_kinds; }

    /// Forgets the theme that a chooser would reopen.
    static void reset() { m_sLastTheme.clear(); }
    static const std::string& getLastTheme() { return m_sLastTheme; }

    // Pages

    /// For the pages' back buttons: the theme list, once the current callback has returned.
    void onThemesClicked(engine::MenuItem* item);
    void showThemes();
    /// The button's user object names the theme.
    void onThemeSelected(engine::MenuItem* item);
    /// Opens the pending theme, unless the media library must be downloaded first.
    void selectTheme();
    void onPublishedProjectSelected(data::ProjectItem* project);
    /// Whether the download page is shown instead.
    bool showMedialibDownloaderIfNecessary();
    engine::Node* getCurrentPage() const { return m_pCurrentPage; }
    const std::string& getPendingTheme() const { return m_sPendingTheme; }

    /// A page hands over the chosen item: the chooser closes and delivers it.
    void selectAsset(engine::Dictionary* asset);

    /// The neighbours in the theme list; empty when there is none.
    std::string getThemeBefore(std::string_view theme) const;
    std::string getThemeAfter(std::string_view theme) const;
    const std::vector<std::string>& getThemeIds() const { return m_vThemeIds; }

    void setCustomTouchPriority(int priority) override;
    int getCustomTouchPriority() const override;
    void dismiss(Node* sender = nullptr) override;
    std::string logId() const override { return "mediachooserdlg"; }
    void onThemePanelPaintSelected() override;

    /// Opens a chooser on the running scene with the costume or sound choices: `picked` hears the dictionary, or
    /// for sounds a dictionary with "name" and "file". Returns the chooser, or null.
    static MediaChooser* openForCostumes(bool stage, std::function<void(engine::Dictionary*)> picked);
    static MediaChooser* openForSounds(std::function<void(const SoundAssetDef&)> picked);

    /// How the character entry opens the builder, which lies elsewhere: it is handed the chooser's target and
    /// selector, and answers whether a builder opened. Without one the theme list offers no character entry.
    using CharacterBuilderOpener = std::function<bool(engine::Object* target, const Selector& selector)>;
    static void setCharacterBuilderOpener(CharacterBuilderOpener opener) { s_characterBuilder = std::move(opener); }
    static bool hasCharacterBuilder() { return static_cast<bool>(s_characterBuilder); }
    static bool openCharacterBuilder(engine::Object* target, const Selector& selector) {
        return s_characterBuilder && s_characterBuilder(target, selector);
    }

protected:
    engine::NineSlice* createDialogBodySprite() override;

private:
    void _showPage(engine::Node* page);
    void _showThemePage();

    static inline std::string m_sLastTheme;
    static inline CharacterBuilderOpener s_characterBuilder;

    engine::Ref<engine::Object> m_pTarget;
    Selector m_selector;
    SoundSelector m_soundSelector;
    MediaChooserListener* m_pListener = nullptr;
    engine::Ref<engine::Node> m_pCurrentPage;
    float m_fThemeListOffset = 0;
    std::vector<std::string> m_vThemeIds;
    std::string m_sPendingTheme;
    MediaTypes m_kinds;
    bool m_bCustomPriority = false;
};

}
