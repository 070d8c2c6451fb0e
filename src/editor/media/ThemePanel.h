#pragma once

#include <string>

#include "editor/MediaTypes.h"
#include "editor/media/MediaListeners.h"
#include "engine/core/Containers.h"
#include "engine/ui/ScrollView.h"
#include "platform/PlatformTypes.h"
#include "widgets/mixins/VexlorTrackedLayer.h"

namespace engine {
class DrawNode;
class Label;
class Menu;
class MenuItem;
}

namespace editor {

class MediaChooser;

/// The chooser's first page: draw, build a character, import a sound or a photo, add a device, take actors from a
/// published project, or open one of the media library's themes. It completes the imports itself.
class ThemePanel : public VexlorTrackedLayer, public ProjectSelectorDialogListener {
public:
    /// Tags by which the layout tells the button kinds apart.
    static constexpr int kSmallTag = 21845;
    static constexpr int kWideTag = 21846;

    static ThemePanel* create(MediaChooser* chooser, MediaTypes kinds) {
        return engine::create<ThemePanel>(chooser, kinds);
    }
    using VexlorTrackedLayer::init;
    bool init(MediaChooser* chooser, MediaTypes kinds);

    void setListener(ThemePanelListener* listener) { m_pListener = listener; }
    /// Lays the page out and scrolls to `offset`, as `getScrollOffset` gave it.
    void setContentSize(engine::Size size, float offset);
    void setContentSize(engine::Size size) override { setContentSize(size, 0); }
    float getScrollOffset() const;

    void onExit() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;
    std::string logId() const override { return "themepanel"; }
    void onProjectSelectorDialogProjectSelected(std::string projectId, std::string projectDir) override;

    void paintEditorSelected(engine::MenuItem* item);
    void charBuilderSelected(engine::MenuItem* item);
    void soundPickerSelected(engine::MenuItem* item);
    void imagePickerSelected(engine::MenuItem* item);
    void themeSelected(engine::MenuItem* item);
    void publishProjectsSelected(engine::MenuItem* item);

    void onPickImageCompleted(const PickImageCompleteCallbackData& result);
    void onPickSoundCompleted(const PickSoundCompleteCallbackData& result);

    static bool compareThemes(const engine::MenuItem* first, const engine::MenuItem* second);

    engine::Array* getItems() const { return m_pItems; }
    engine::ScrollView* getScrollView() const { return m_pScrollView; }
    bool hasSeparator() const { return m_pSeparator != nullptr; }

    static std::string getTempImagePath();
    static std::string getTempSoundPath();

private:
    engine::MenuItem* _createSmallSpriteButton(std::string_view image, std::string_view text);
    engine::MenuItem* _createLargeSpriteButton(std::string_view image, std::string_view text);
    engine::MenuItem* _createWideTextButton(std::string_view text);
    engine::MenuItem* _createImageButton(std::string_view frame, engine::Size size, std::string_view image,
                                         std::string_view text, float imageTop);
    void _add(engine::MenuItem* item, void (ThemePanel::*callback)(engine::MenuItem*));

    bool _loadImage(const std::string& path);
    void _loadRegularImage();
    void _loadMinecraftSkin();
    /// False, with the message shown, when the sound could not be stored in the project.
    bool _loadSound(const std::string& path, const std::string& ext);
    bool _loadSoundWithDict(const std::string& path, const std::string& ext);
    /// The stored name, or empty when the file could not be read or moved.
    std::string _saveTempSoundFileAs(const std::string& path, const std::string& ext);
    void _showError(std::string_view key);
    void _closeChooser();

    engine::Ref<engine::Array> m_pItems = engine::Array::create();
    engine::Menu* m_pMenu = nullptr;
    engine::DrawNode* m_pSeparator = nullptr;
    engine::Label* m_pNoLibrary = nullptr;  ///< said in place of the themes when the library is not there
    engine::ScrollView* m_pScrollView = nullptr;
    MediaChooser* m_pChooser = nullptr;
    ThemePanelListener* m_pListener = nullptr;
    engine::Ref<engine::Menu> m_pTrackedMenu;
    engine::Point m_touchDown;
    bool m_bSelected = false;
    engine::Size m_smallSize;
    engine::Size m_largeSize;
};

}
