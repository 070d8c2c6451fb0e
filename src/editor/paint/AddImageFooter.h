/*
 * Declares a node with a single button and the interface through which it reports a tap; `getMenu`
 * hands out the menu so that the owner can pass touches to it.
 */
#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/MenuItem.h"
#include "widgets/menus/MenuInterfaces.h"

namespace editor {

class AddImageFooterListener {
public:
    virtual ~AddImageFooterListener() = default;
    virtual void onFooterSelected() = 0;
};

/// The add button below the last frame of the frame strip.
class AddImageFooter : public engine::Node, public ObjectWithMenu {
public:
    static AddImageFooter* create(engine::Size size) { return engine::create<AddImageFooter>(size); }
    using Node::init;
    bool init(engine::Size size);
    void setListener(AddImageFooterListener* listener) { m_pListener = listener; }
    engine::Menu* getMenu() override { return m_pMenu; }
    void _onAddButtonSelected(engine::MenuItem* sender);
    engine::MenuItem* getAddButton() const { return m_pButton; }

private:
    engine::Menu* m_pMenu = nullptr;
    engine::MenuItem* m_pButton = nullptr;
    // A plain pointer that is not owned: clear it with `setListener(nullptr)` if the listener goes
    // first.
    AddImageFooterListener* m_pListener = nullptr;
};

}
