// The device that an actor stands for.

#include "runtime/hardware/DeviceUIHelper.h"
#include "runtime/model/Sprite.h"

namespace runtime {

using appui::DeviceUIHelper;

// Answers questions about an actor's device partly from the actor's variables, whose names encode
// the kind of hardware, and otherwise by passing the actor to DeviceUIHelper, so no device state
// is kept here. For the kind "drone", the variable looked up is "hardware_drone_id".
bool Sprite::hasHardware(std::string_view kind) const {
    return m_variables.contains("hardware_" + std::string(kind) + "_id");
}

bool Sprite::hasHardware() const {
    return DeviceUIHelper::hasHardware(this);
}

bool Sprite::hasHardwareUIController() const {
    return DeviceUIHelper::hasHardwareUIController(this);
}

std::string Sprite::getHardwareModel() const {
    const BlockValue* model = m_variables.find("hardware_model");
    // A model variable alone is not enough: without an id variable of one of these two kinds the
    // answer is empty.
    return model && (hasHardware("ollie") || hasHardware("drone")) ? model->getString() : std::string();
}

int Sprite::getHardwareHelpId() const {
    return DeviceUIHelper::getHardwareHelpId(this);
}

int Sprite::getConnectionState() const {
    return DeviceUIHelper::getConnectionState(this);
}

bool Sprite::isConnected() const {
    return getConnectionState() == DeviceUIHelper::kConnected;
}

int Sprite::getBatteryLevel() const {
    return DeviceUIHelper::getBatteryLevel(this);
}

void Sprite::updateHardwareDiscovery() {
    DeviceUIHelper::updateHardwareDiscovery();
}

void Sprite::shutdownHardware() {
    DeviceUIHelper::shutdownHardware();
}

void Sprite::runtimeEvent(std::string_view event, Argument first, Argument second) {
    // Absent arguments are passed on as empty strings.
    DeviceUIHelper::runtimeEvent(this, event, first.value_or(""), second.value_or(""));
}

}
