#pragma once

#include <string>
#include <vector>

#include "engine/ui/Menu.h"

class ButtonWithTouchdownState;

/// The pictures of one button.
struct ButtonFilterDescription {
    std::string unselected;
    std::string activated;
    std::string touched;
};

class ButtonFilterListener {
public:
    virtual ~ButtonFilterListener() = default;
    /// `tag` is the filter's own, and `index` may be `ButtonFilter::kNone`.
    virtual void onButtonFilterButtonSelected(int tag, int index) = 0;
};

/// In the order of the community's filter buttons.
enum class MinecraftFilterCategory { None = -1, Skin = 0, Item = 1, Block = 2, Mob = 3 };

/// A row of buttons of which at most one is active. Tapping that one switches it off.
class ButtonFilter : public engine::Node {
public:
    using Descriptions = std::vector<ButtonFilterDescription>;

    static constexpr int kNone = -1;

    static ButtonFilter* create(const Descriptions& descriptions) { return engine::create<ButtonFilter>(descriptions); }
    using Node::init;
    bool init(const Descriptions& descriptions);

    void setListener(ButtonFilterListener* listener) { m_pListener = listener; }
    /// Tells the listener. A negative index selects none, and one past the end is ignored.
    void setSelectedButton(int index);
    int getSelectedButton() const { return m_iSelected; }

    /// The buttons take no taps meanwhile.
    void fadeAllButtonsIn() { _fade(true); }
    void fadeAllButtonsOut() { _fade(false); }

    static MinecraftFilterCategory getMinecraftFilterCategory(int index);
    static int getMinecraftFilterIndex(MinecraftFilterCategory category);

private:
    void _onMenuItemActivated(engine::MenuItem* button);
    void _fade(bool in);

    engine::Menu* m_pMenu = nullptr;
    std::vector<ButtonWithTouchdownState*> m_vButtons;
    engine::WeakRef<ButtonFilterListener> m_pListener;
    int m_iSelected = kNone;
};
