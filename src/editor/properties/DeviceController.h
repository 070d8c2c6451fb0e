#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "widgets/dialogs/Dialog.h"

namespace runtime {
class Sprite;
}

namespace editor {

class DevicePanel;

/// The remote control of an actor's device, around the panel that its kind of device has.
class DeviceController : public Dialog {
public:
    static DeviceController* create(engine::Color color, runtime::Sprite* actor) {
        return engine::create<DeviceController>(color, actor);
    }
    using Dialog::init;
    bool init(engine::Color color, runtime::Sprite* actor);
    std::string logId() const override { return {}; }

    /// Sizes and places the panel and lays it out. Nothing without one.
    void layout();
    DevicePanel* getPanel() const { return m_pPanel.get(); }

private:
    engine::Color m_color;
    engine::Ref<DevicePanel> m_pPanel;
};

}
