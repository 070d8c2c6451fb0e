#pragma once

#include <functional>
#include <string>

#include "editor/characters/CharacterEditor.h"
#include "editor/characters/CharacterPresets.h"
#include "editor/media/MediaScreens.h"
#include "widgets/dialogs/Dialog.h"

namespace engine {
class Dictionary;
class MenuItem;
}

namespace editor {

/// The dialog in which a child makes a skeleton character and gets it back as a costume. Its body shows one page at
/// a time: the presets, the character editor, or, while the character assets are missing or outdated, the panel
/// that downloads them.
///
///     auto* builder = CharacterBuilder::createEditor(actor->getSkeletonType(), parts, false);
///     builder->setTarget(this, [this](engine::Dictionary* costume) { _editCharacter(costume); });
///     scene->addChild(builder, depth::kDialog);
class CharacterBuilder : public Dialog,
                         public PresetSelectedListener,
                         public CharacterSavedListener,
                         public SkelAssetsDownloaderHost {
public:
    /// Hears the costume dictionary (`makeCharacterCostume`).
    using Selector = std::function<void(engine::Dictionary*)>;

    /// On the presets page, with a way back to the media chooser's themes.
    static CharacterBuilder* create();
    /// On the editor of that character; `presetsButton` adds a way back to the presets.
    static CharacterBuilder* createEditor(const std::string& rigType, const CharacterParts& parts, bool presetsButton);
    /// The media chooser's character entry: a builder on the presets with the chooser's target, on the running scene.
    static bool openFromThemes(engine::Object* target, const Selector& selector);
    using Dialog::init;
    bool init(bool onPresets, const std::string& rigType, const CharacterParts& parts, bool presetsButton);
    ~CharacterBuilder() override;
    std::string logId() const override { return "characterbuilderdlg"; }

    /// `target` is retained until the builder leaves the scene, and handed on with `selector`, which is called with
    /// the costume on Save.
    void setTarget(engine::Object* target, Selector selector);
    engine::Object* getTarget() const { return m_pTarget; }
    const Selector& getSelector() const { return m_selector; }

    void showPresets() override;
    void showEditor(const std::string& rigType, engine::Dictionary* character, bool presetsButton) override;
    void showEditor(const std::string& rigType, const CharacterParts& parts, bool presetsButton);
    /// Shows the download panel instead of a page when the character assets are missing or outdated. `character`
    /// may be null.
    bool showSkelAssetsDownloaderIfNecessary(const std::string& rigType, engine::Dictionary* character, bool back);
    /// The download panel's way back, and its cancel.
    void goBackFromDownloader() override;
    Dialog* getDownloaderDialog() override { return this; }

    void onPresetSelected(const std::string& rigType, const CharacterParts& character) override;
    void onCharacterSaved(engine::Dictionary* costume) override;
    void onPresetsClicked(engine::MenuItem* sender);
    void onThemesClicked(engine::MenuItem* sender);
    void dismiss(Node* sender = nullptr) override;
    /// Lets go of the target and its selector: a target that holds the builder, or a selector that captures it,
    /// would otherwise keep both alive once the builder has left the scene.
    void cleanup() override;

    engine::Node* getPage() const { return m_pPage; }
    bool isStartedOnPresets() const { return m_bStartedOnPresets; }

private:
    void _replacePage(engine::Node* page);
    engine::MenuItem* _makeBackButton(std::string_view text, void (CharacterBuilder::*handler)(engine::MenuItem*));
    void _showEditorNow(const std::string& rigType, const CharacterParts& parts, bool presetsButton);

    engine::Ref<engine::Object> m_pTarget;
    Selector m_selector;
    engine::Ref<engine::Node> m_pPage;
    bool m_bStartedOnPresets = false;
};

}
