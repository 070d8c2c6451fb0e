#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/analytics/ObjectWithAnalytics.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/MenuItem.h"
#include "runtime/scheduler/RuntimeListener.h"

namespace engine {
class DrawNode;
class Label;
class Menu;
class NineSlice;
}

namespace runtime {

class Sprite;

/// The view of the runtime's stage that the editor and the players share: it holds the stage node and fits the
/// stage's canvas into the area that the screen gives it. While editing is allowed it shows, over the actor that the
/// user selects, an outline, the actor's name or, while it is dragged or turned, its place, size and angle with an
/// arrow, and round buttons for its code, its properties (or its device's controller) and deleting it. Nothing of it
/// shows outside its own rectangle.
class ViewerLayer : public engine::LayerColor, private RuntimeListener, public ObjectWithAnalytics {
public:
    static ViewerLayer* sharedInstance();
    /// The page id under which analytics name the stage.
    std::string logId() const override { return "viewerlayer"; }
    /// The viewer if something has made it, or null: asking whether it is shown makes no viewer, with its pictures.
    static ViewerLayer* madeInstance() { return s_instance.get(); }
    /// Makes the round buttons over the selected actor. The toolkit sets one whose buttons zoom and click under the
    /// finger as all its others do; it must be set before the viewer is first used.
    using ButtonFactory = std::function<engine::MenuItem*(std::string_view picture, engine::MenuItem::Handler)>;
    static void setButtonFactory(ButtonFactory factory) { s_buttonFactory = std::move(factory); }

    ~ViewerLayer() override;
    bool init() override;

    /// Moves the view under `parent` at `zOrder`.
    void addToParent(engine::Node* parent, int zOrder);
    /// Takes the runtime's current stage in again, fits it to the panel, and stops editing on it.
    void reset();
    /// The area the stage is fitted into.
    void setPanelSize(engine::Size size);
    engine::Size getPanelSize() const { return getContentSize(); }

    /// Whether the user may select and drag actors about on the stage. Either way the overlay goes.
    void allowEdit(bool allow);
    bool isAllowEdit() const { return m_bAllowEdit; }

    /// Lays the overlay out over `actor`, or over the stage for null or the background. A selected actor shows its name
    /// and buttons; one that is being changed its place, size and angle.
    void showOverlay(Sprite* actor, bool selected);
    void hideOverlay();
    /// As a tap on the actor of that name.
    void selectSpriteByName(std::string_view name);

    /// Writes a picture of the stage, on white and without alpha, that covers `width` x `height` while keeping the
    /// stage's shape. A Minecraft mod shows the picture of a mod instead of its stage. False when there is nothing to
    /// draw or the file cannot be written.
    bool saveScreenshot(const std::string& path, int width, int height);
    bool saveScreenshot(const std::string& path, engine::Size size) {
        return saveScreenshot(path, static_cast<int>(size.width), static_cast<int>(size.height));
    }
    /// What a Minecraft mod shows in place of its stage.
    static constexpr std::string_view kModThumbnail = "common/default-mc-mod-thumbnail.png";

    /// A picture of the stage with the app's mark in its top left corner.
    struct Screenshot {
        /// RGBA, 8 bits a channel, top row first, no padding. The caller's to keep.
        std::unique_ptr<uint8_t[]> pixels;
        int width = 0;
        int height = 0;
    };
    /// Covers `width` x `height` while keeping the stage's shape, so one side may be longer. Empty without a stage.
    Screenshot saveScreenshotWithWatermark(int width, int height);
    /// The mark's picture.
    static constexpr std::string_view kWatermark = "common/watermark.png";

    // The overlay's parts, for whoever lays screens out around them.
    engine::Label* getInfoLabel() const { return m_pInfoLabel; }
    engine::Node* getInfoPanel() const;
    engine::NineSlice* getOutline() const { return m_pOutline; }
    engine::MenuItem* getCodeButton() const { return m_pCodeButton; }
    engine::MenuItem* getPropertiesButton() const { return m_pPropertiesButton; }
    engine::MenuItem* getDeleteButton() const { return m_pDeleteButton; }
    engine::MenuItem* getControllerButton() const { return m_pControllerButton; }

private:
    void runtimeEvent(std::string_view event, Argument first, Argument second) override;
    void _holdOverlayParts();
    static engine::MenuItem* _makeButton(std::string_view picture, engine::MenuItem::Handler handler);
    void _showPropertiesOrControllerButton(const Sprite* actor);
    void _showActorButtons(const Sprite* actor);
    void _drawInfoBackground();
    void _drawArrow(engine::Size box, double rotation);

    void editClicked();
    void propertiesClicked();
    void deleteClicked();
    void controllerClicked();

    bool m_bAllowEdit = false;
    engine::Label* m_pInfoLabel = nullptr;
    engine::DrawNode* m_pInfoPanel = nullptr;
    engine::NineSlice* m_pOutline = nullptr;
    engine::DrawNode* m_pArrow = nullptr;
    engine::MenuItem* m_pCodeButton = nullptr;
    engine::MenuItem* m_pPropertiesButton = nullptr;
    engine::MenuItem* m_pDeleteButton = nullptr;
    engine::MenuItem* m_pControllerButton = nullptr;
    engine::Menu* m_pButtons = nullptr;

    static inline ButtonFactory s_buttonFactory;
    static inline engine::Ref<ViewerLayer> s_instance;
};

}
