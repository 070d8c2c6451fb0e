#pragma once

#include <string_view>

#include "engine/ui/MenuItem.h"

/// A button with three looks: at rest, under the finger, and activated. Its owner says when it is activated.
class ButtonWithTouchdownState : public engine::MenuItem {
public:
    /// The activated and the touched look may be left out, with an empty name or null.
    static ButtonWithTouchdownState* create(std::string_view unselected, std::string_view activated,
                                            std::string_view touched, Handler handler = {});
    bool initWithUnselectedImage(std::string_view unselected, std::string_view activated, std::string_view touched,
                                 Handler handler = {});
    bool initWithUnselectedSprite(Node* unselected, Node* activated, Node* touched, Handler handler = {});

    void setActivatedState();
    void setUnselectedState();
    /// The look under the finger.
    void setSelectedState();
    bool isActivated() const { return m_bActivated; }

    void selected() override;
    void unselected() override;

private:
    void _show(Node* look, uint8_t activatedOpacity);

    Node* m_pUnselected = nullptr;
    Node* m_pActivated = nullptr;
    Node* m_pTouched = nullptr;
    bool m_bActivated = false;
};
