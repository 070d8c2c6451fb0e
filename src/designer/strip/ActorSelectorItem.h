#pragma once

#include <string_view>

#include "engine/core/Callback.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/MenuItem.h"

class ToolbarButtonDropdown;
class VexlorActorItemMenu;

namespace engine {
class Texture;
}

namespace runtime {
class Sprite;
}

namespace editor {

/// One tile of an actor strip: the actor's picture and name, a frame while it is selected, and on the selected tile a
/// more button whose menu offers what can be done with the actor. Device actors show connection and battery badges.
class ActorSelectorItem : public engine::LayerColor {
public:
    using Operation = engine::Callback<engine::MenuItem*>;

    /// Menu entries, by tag.
    enum Op {
        kOpDelete = 0,
        kOpDuplicate = 1,
        kOpProperties = 2,
        kOpCustomize = 3,
        kOpControl = 4,
        kOpDevices = 5,
        kOpDisconnect = 6,
        kOpStageProperties = 7,
    };
    /// Connection states of `setConnected`.
    enum Connection { kNoLink = 0, kDisconnected = 1, kConnected = 2 };

    /// `target` null gives a tile without a menu; `deleteCallback` is not kept.
    static ActorSelectorItem* create(runtime::Sprite* actor, std::string_view image, engine::Size size,
                                     engine::Node* target, engine::Callback<engine::Node*> deleteCallback,
                                     Operation operation);
    static ActorSelectorItem* createWithTexture(runtime::Sprite* actor, engine::Texture* texture, engine::Size size,
                                                engine::Node* target, engine::Callback<engine::Node*> deleteCallback,
                                                Operation operation);
    using LayerColor::init;
    bool init(runtime::Sprite* actor, engine::Node* picture, engine::Size size, engine::Node* target,
              engine::Callback<engine::Node*> deleteCallback, Operation operation);

    void setLabel(std::string_view text);
    const std::string& getLabel() const { return m_pNameLabel->getString(); }
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    void setHilight(bool hilight);
    bool isHilighted() const { return m_bHilight; }
    void updateState();
    void setConnected(int state);
    void setBatteryLevel(int percent);
    void addMenuItem(std::string_view icon, std::string_view text, int tag);
    void onActorOpInvoked(engine::MenuItem* item);

    ToolbarButtonDropdown* getMoreButton() const { return m_pMoreButton; }
    VexlorActorItemMenu* getActionMenu() const { return m_pActionMenu; }
    engine::NineSlice* getFrame() const { return m_pFrame; }
    engine::DrawNode* getNameStrip() const { return m_pNameStrip; }
    engine::Sprite* getConnectionBadge() const { return m_pConnectionBadge; }
    engine::Sprite* getBatteryBadge() const { return m_pBatteryBadge; }

    /// The badge picture for a battery level: above 75 full, then 75, 50 and 25.
    static int batteryBucket(int percent);

private:
    void _drawNameStrip(engine::Color fill);

    bool m_bHilight = false;
    bool m_bSelected = false;
    engine::Ref<engine::NineSlice> m_pFrame;
    engine::Ref<engine::DrawNode> m_pNameStrip;
    engine::Ref<engine::Label> m_pNameLabel;
    engine::Ref<engine::Sprite> m_pConnectionBadge;
    engine::Ref<engine::Sprite> m_pBatteryBadge;
    engine::Ref<VexlorActorItemMenu> m_pActionMenu;
    engine::Ref<ToolbarButtonDropdown> m_pMoreButton;
    engine::Node* m_pTarget = nullptr;  // not owned
    Operation m_pfnOpInvoked;
};

}
