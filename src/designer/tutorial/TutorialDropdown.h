#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "widgets/buttons/SpriteButtonToggle.h"

namespace engine {
class Layer;
class NineSlice;
class Sprite;
}
class TutorialToolWindow;

/// The toolbar toggle that opens and closes the tutorial panel, which hangs below it in a light frame with a pointer.
class TutorialDropdown : public SpriteButtonToggle {
public:
    /// The first picture shows while the panel is open.
    static TutorialDropdown* create(std::string_view firstImage, std::string_view secondImage,
                                    bool /*unused*/ = false) {
        return engine::create<TutorialDropdown>(firstImage, secondImage);
    }
    bool init(std::string_view firstImage, std::string_view secondImage);
    ~TutorialDropdown() override;

    /// Called with the toggle after each tap.
    void setChainedTarget(engine::Callback<engine::MenuItem*> target) { m_chainedTarget = std::move(target); }
    bool isToggled() const;
    void showDropdown(bool open);
    void addItem(TutorialToolWindow* window);
    TutorialToolWindow* getItem() const { return m_pItem; }
    void setDropdownContentSize(engine::Size size) { m_contentSize = size; }
    void setDropdownOpacity(uint8_t opacity);
    void layout();

private:
    void setup();
    void _toggled();

    engine::Ref<engine::Layer> m_pDropdownLayer;
    engine::Ref<engine::NineSlice> m_pBackground;
    engine::Ref<engine::Sprite> m_pPointer;
    engine::Ref<TutorialToolWindow> m_pItem;
    engine::Size m_contentSize;
    engine::Point m_anchor{-1, -1};
    engine::Callback<engine::MenuItem*> m_chainedTarget;
};
