#pragma once

#include "widgets/mixins/ObjectWithCustomSelection.h"

/// A label item with the app's press zoom, and a touch rectangle for the menus that read one.
class VexlorMenuItem : public engine::MenuItemLabel, public ObjectWithCustomSelection {
public:
    static VexlorMenuItem* create(Node* label, Handler handler = {}) {
        return engine::create<VexlorMenuItem>(label, std::move(handler));
    }
    using MenuItemLabel::init;
    bool init(Node* label, Handler handler) { return initWithLabel(label, std::move(handler)); }

    void setTouchRect(const engine::Rect& rect) { m_touchRect = rect; }
    const engine::Rect& getTouchRect() const { return m_touchRect; }

    void selected() override { customSelected(this); }
    void unselected() override { customUnselected(this); }

private:
    engine::Rect m_touchRect;
};
