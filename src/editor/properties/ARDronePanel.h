/*
 * Declares a device panel that joins a drone list, flight buttons, an altitude field and two
 * joysticks to one actor. create hands the actor to init, and the overrides let the owner size,
 * refresh, show and hide the panel like its base. Menu handlers receive the clicked item, while
 * the keyboard callback receives the edited field and its text. Stick positions turn into a
 * Steering value through a static function.
 */
#pragma once

#include <string>
#include <vector>

#include "editor/properties/DevicePanel.h"

// Declared outside the editor namespace and held only by pointer here, so code that calls into a
// stick needs its full header.
class Joystick;
class SystemButton;

namespace engine {
class NineSlice;
class ScrollView;
}

namespace editor {

/// The drone's remote control: the drones found nearby to pick from, a status line, take-off, land and emergency,
/// the highest it may fly, and two sticks that steer it while no project runs.
class ARDronePanel : public DevicePanel {
public:
    static constexpr int kListMenuTag = 2;
    static constexpr const char* kDroneIdKey = "hardware_drone_id";
    static constexpr const char* kMaxAltitudeKey = "hardware_drone_maxaltitude";

    static ARDronePanel* create(runtime::Sprite* actor) { return engine::create<ARDronePanel>(actor); }
    using DevicePanel::init;
    // Declaring this overload would hide the base's init with a title, which the using line above
    // keeps visible.
    bool init(runtime::Sprite* actor);

    void layout() override;
    void refresh() override;
    void onEnter() override;
    void onExit() override;
    void setVisible(bool visible) override;

    void _takeoff(engine::MenuItem* sender);
    void _land(engine::MenuItem* sender);
    void _emergency(engine::MenuItem* sender);
    void _droneSelected(engine::MenuItem* row);
    void _onNumericEditBoxClicked(engine::MenuItem* field);
    void _keyboardCallback(engine::Node* field, const std::string& text);
    void _refreshDevicesAndLayout();
    void _updateJoystick();
    void _refreshDevices();
    void _updateState();

    /// The sticks' positions as the drone's speeds.
    struct Steering {
        int forward = 0;
        int right = 0;
        int up = 0;
        int rotate = 0;
    };
    // Static, so the mapping depends on the four coordinates alone and can be called without a
    // panel.
    static Steering steeringFor(float arrowX, float arrowY, float flightX, float flightY);

    engine::MenuItem* getTakeoffButton() const { return m_pTakeoff; }
    engine::MenuItem* getLandButton() const { return m_pLand; }
    engine::MenuItem* getMaxHeightField() const { return m_pMaxHeight; }
    engine::Label* getStatusLabel() const { return m_pStatus; }
    engine::ScrollView* getDroneList() const { return m_pList; }
    Joystick* getFlightJoystick() const { return m_pFlight; }
    Joystick* getArrowJoystick() const { return m_pArrow; }

private:
    std::vector<std::string> m_vDroneIds;
    // The controls start as null and the getters return them unchecked, so a caller must expect
    // null until they are set.
    engine::MenuItem* m_pTakeoff = nullptr;
    engine::MenuItem* m_pLand = nullptr;
    engine::MenuItem* m_pEmergency = nullptr;
    engine::Label* m_pStatus = nullptr;
    engine::NineSlice* m_pStatusBox = nullptr;
    engine::Label* m_pMaxHeightLabel = nullptr;
    engine::MenuItem* m_pMaxHeight = nullptr;
    engine::ScrollView* m_pList = nullptr;
    Joystick* m_pFlight = nullptr;
    Joystick* m_pArrow = nullptr;
    bool m_bKeepListing = false;
};

}
