#pragma once

#include <string_view>

#include "editor/properties/PropertiesPanel.h"
#include "engine/core/Ref.h"

namespace runtime {
class Sprite;
}

namespace editor {

/// The base of the panels that drive an actor's device: a title and a help button that opens the device's guide.
class DevicePanel : public PropertiesPanel {
public:
    using PropertiesPanel::init;
    bool init(runtime::Sprite* actor, std::string_view title);
    virtual void help(engine::MenuItem* sender);

    engine::Label* getTitle() const { return m_pTitle; }
    engine::MenuItem* getHelpButton() const { return m_pHelpButton.get(); }

protected:
    runtime::Sprite* m_pActor = nullptr;  // the project owns its actors
    engine::Label* m_pTitle = nullptr;
    engine::Ref<engine::MenuItem> m_pHelpButton;
};

}
