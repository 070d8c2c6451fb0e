/*
 * Shows the state of a drone, lists the drones found and steers the connected one with two
 * joysticks. While the panel is on screen, one repeating action refreshes the status, the list and
 * the layout, and a faster one sends the stick positions. Connection and flight state are read
 * afresh from CppARDrone, and the panel itself keeps only the listed ids and whether to go on
 * listing. The maximum height is also stored in the actor's variables when the actor is tied to a
 * drone.
 */
#include "editor/properties/ARDronePanel.h"

#include <algorithm>
#include <cstdlib>

#include "data/i18n/VexlorI18N.h"
#include "data/storage/Prefs.h"
#include "devices/CppARDrone.h"
#include "devices/DroneFormatter.h"
#include "editor/EditorHost.h"
#include "editor/values/ValueCommit.h"
#include "editor/values/numbers/NumericKeyboard.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "util/BlockValue.h"
#include "util/text/Numbers.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/controls/Joystick.h"
#include "widgets/dialogs/Prompts.h"

using namespace engine;
using data::CppARDrone;

namespace editor {

namespace {

constexpr float kButtonFont = 28;
constexpr float kRowFontScale = 0.8f;
constexpr float kRowGap = 10;
// The list's content is at least this tall however many rows it has, and rows are placed downwards
// from its top.
constexpr float kListHeight = 6500;
constexpr float kFieldHeight = 48;
constexpr float kPollSeconds = 1;
// The sticks are read 20 times a second, the status and device list once a second.
constexpr float kStickSeconds = 0.05f;
// Flying states in which the drone is on the ground, or cannot be asked.
constexpr int kLanded = 3;
constexpr int kUnknown = 4;
constexpr int kEmergency = 5;

/// Shared by every drone panel: the dots after a status that waits.
int g_ellipsis = 0;

}

bool ARDronePanel::init(runtime::Sprite* actor) {
    if (!DevicePanel::init(actor, VexlorI18N::get("TEXT_PROP_ARDRONE_TITLE"))) return false;
    auto button = [this](std::string_view key, void (ARDronePanel::*handler)(MenuItem*)) {
        SystemButton* made = SystemButton::create(SystemButtonType::Accent, VexlorI18N::get(key), fonts::kBold,
                                                  dp(kButtonFont), colors::kWhite);
        made->setCallback(weakCall(this, handler));
        return made;
    };
    m_pTakeoff = button("TEXT_PROP_BUTTON_TAKEOFF", &ARDronePanel::_takeoff);
    m_pLand = button("TEXT_PROP_BUTTON_LAND", &ARDronePanel::_land);
    m_pEmergency = button("TEXT_PROP_BUTTON_EMERGENCY", &ARDronePanel::_emergency);

    m_pMaxHeightLabel = makePanelLabel(this, VexlorI18N::get("TEXT_PROP_MAX_HEIGHT"));
    const float m = dp(1);
    m_pMaxHeight = makeNumericField((20 * m + 60) * m, weakCall(this, &ARDronePanel::_onNumericEditBoxClicked));
    fieldText(m_pMaxHeight)->setString("10");

    m_pFlight = Joystick::create("controls/joystick-bg-flight.png");
    m_pArrow = Joystick::create("controls/joystick-bg-arrow.png");
    addChild(m_pFlight);
    addChild(m_pArrow);

    m_pStatus = makeLabel("", dp(20), {.color = kLabelColor});
    m_pStatus->setAnchorPoint({});
    m_pStatusBox = makeFrame("blank.png", dpSize(44, 44));
    m_pStatusBox->setAnchorPoint({});
    m_pStatusBox->addChild(m_pStatus);
    addChild(m_pStatusBox);

    m_pList = ScrollView::create(getContentSize());
    m_pList->setDirection(ScrollDirection::Vertical);
    m_pList->setTouchPriority(kTouchPriority);
    m_pList->setPosition({});
    addChild(m_pList);

    // The help button and the height field are menu items as well, so they have to be in this menu
    // to be tapped. With the menu at the origin, layout can place its items in panel coordinates.
    Menu* menu = addMenu(this, {m_pTakeoff, m_pLand, m_pEmergency, m_pHelpButton.get(), m_pMaxHeight}, kTouchPriority);
    menu->setPosition({});
    refresh();
    return true;
}

void ARDronePanel::refresh() {
    m_pTakeoff->setVisible(true);
    m_pLand->setVisible(false);
    // An actor tied to a drone has its own stored height, which wins over the current setting. If
    // it has none yet, the current one is written to it, so merely showing the panel can add a
    // variable.
    float height = CppARDrone::getMaxAltitude();
    if (m_pActor && m_pActor->getVariables().contains(kDroneIdKey)) {
        if (m_pActor->getVariables().contains(kMaxAltitudeKey)) {
            height = static_cast<float>(m_pActor->getVariables().get(kMaxAltitudeKey).getDouble());
        } else {
            m_pActor->getVariables().set(kMaxAltitudeKey, runtime::BlockValue(static_cast<double>(height)));
        }
    }
    fieldText(m_pMaxHeight)->setString(runtime::Utils::getFloat(height, 2));
    _refreshDevices();
    layout();
}

// Rebuilds the rows from scratch on each call. Outside discovery the list stays empty unless
// m_bKeepListing is set, which a connection does, so the connected drone stays listed after the
// search ends.
void ARDronePanel::_refreshDevices() {
    const Size size = getContentSize();
    m_pList->setContentSize({size.width, std::max(size.height, dp(kListHeight))});
    // Scrolls to the top: y points up, so with a view 400 high and content 6500 high the offset is
    // -6100.
    m_pList->setContentOffset({0, m_pList->getViewSize().height - m_pList->getContentSize().height});
    m_pList->getContainer()->removeAllChildrenWithCleanup(true);
    if (CppARDrone::isConnected()) m_bKeepListing = true;
    if (!CppARDrone::isDiscovering() && !m_bKeepListing) return;
    // Row tags are positions in this vector, so it may only be replaced together with the rows.
    m_vDroneIds = CppARDrone::getDeviceIds();
    const std::string connected = CppARDrone::getConnectedDeviceId();
    Menu::Items rows;
    const float column = widthOf(m_pEmergency);
    float top = m_pList->getContentSize().height;
    for (size_t i = 0; i < m_vDroneIds.size(); ++i) {
        const std::string& id = m_vDroneIds[i];
        const float font = dp(kButtonFont * kRowFontScale);
        // Each row is a toggle with two faces: index 0 is the disconnected look and index 1 the
        // connected one.
        SystemButton* off = SystemButton::createWithIcon(SystemButtonType::GlassSquare, "ide/disconnected.png", id,
                                                         fonts::kBold, font, colors::kWhite);
        SystemButton* on = SystemButton::createWithIcon(SystemButtonType::GraySquare, "ide/connected.png", id,
                                                        fonts::kBold, font, colors::kBlack);
        off->setSelectedScaleFactor(1.05f);
        on->setSelectedScaleFactor(1.05f);
        MenuItemToggle* row = MenuItemToggle::create({off, on}, weakCall(this, &ARDronePanel::_droneSelected));
        row->setTag(static_cast<int>(i));
        // Set from the actual connection on each rebuild, so a row tapped without success falls
        // back to the disconnected look.
        row->setSelectedIndex(id == connected ? 1 : 0);
        place(row, Anchor::Top, {column / 2, top});
        top -= heightOf(row) + dp(kRowGap);
        rows.push_back(row);
    }
    Menu* menu = addMenu(m_pList->getContainer(), rows, kTouchPriority);
    // The tag lets fitRows find this menu again in layout.
    menu->setTag(kListMenuTag);
    menu->setPosition({});
}

void ARDronePanel::_droneSelected(MenuItem* item) {
    // The toggle has already flipped when this runs, so index 1 means the user wants this drone
    // and index 0 that they let it go. Refusing a tap therefore means flipping it back.
    auto* row = dynamic_cast<MenuItemToggle*>(item);
    if (!row) return;
    data::Prefs* prefs = data::Prefs::prefs();
    if (prefs->isClassroomMode()) {
        // In a classroom each tablet flies the drone it was paired with.
        row->setSelectedIndex(row->getSelectedIndex() == 1 ? 0 : 1);
        const std::string paired = prefs->getPairedDroneName();
        appui::showOkPrompt(paired.empty()
                                ? VexlorI18N::get("TEXT_CLASSROOM_MODE_ERROR_NO_PAIRED_DRONE")
                                : VexlorI18N::format("TEXT_CLASSROOM_MODE_ERROR_UNKNOWN_PAIRED_DRONE_FORMAT", paired));
        return;
    }
    row->stopAllActions();
    // Turns the row's place in the content into a place in the view. With an offset of -6100, a
    // row at 6400 is at 300 and counts, while one at 6000 is at -100, scrolled out of sight, and
    // its tap is undone.
    const float y = row->getPositionY() + m_pList->getContentOffset().y;
    // The tag is raised to 0 before the cast, as a negative one would turn into a huge index. An
    // index past the end gives an empty id.
    const size_t index = static_cast<size_t>(std::max(0, row->getTag()));
    const std::string id = index < m_vDroneIds.size() ? m_vDroneIds[index] : std::string();
    if (y >= 0 && y < m_pList->getViewSize().height) {
        if (row->getSelectedIndex() == 1) {
            CppARDrone::setPreferredDeviceId(id);
        } else if (id == CppARDrone::getConnectedDeviceId()) {
            CppARDrone::disconnectCurrentDeviceId();
            // Leaves early so the list stays up after a disconnect.
            return;
        }
    } else {
        row->setSelectedIndex(row->getSelectedIndex() == 1 ? 0 : 1);
    }
    // Clears the list until the next poll, which fills it again if a search or connection is under
    // way. The tapped row is among the children removed, so do not use it after this.
    m_bKeepListing = false;
    m_pList->getContainer()->removeAllChildrenWithCleanup(true);
}

void ARDronePanel::_updateState() {
    std::string text;
    if (CppARDrone::isConnected()) {
        text = util::DroneFormatter::formatConnected(CppARDrone::getConnectedDeviceId(), CppARDrone::getBatteryLevel(),
                                                     CppARDrone::getState());
    } else {
        text = util::DroneFormatter::formatDisconnected(CppARDrone::getConnectedDeviceId(),
                                                        CppARDrone::getDisconnectedState());
        if (!text.empty()) {
            // Counts 0, 1, 2, 3 and back to 0, one step per update, so the waiting text seems to
            // move. An empty text gets no dots.
            g_ellipsis = (g_ellipsis + 1) % 4;
            for (int i = 0; i < g_ellipsis; ++i) text += " .";
        }
    }
    m_pStatus->setString(text);
    // Exactly one of the two buttons shows after this. An unknown state counts as grounded, so
    // Takeoff is what the user sees before a drone reports.
    const int state = CppARDrone::getState();
    const bool grounded = state == kLanded || state == kUnknown;
    m_pTakeoff->setVisible(grounded);
    m_pLand->setVisible(!grounded);
}

void ARDronePanel::_takeoff(MenuItem* /*sender*/) {
    const bool connected = CppARDrone::isConnected();
    // Swaps the buttons at once instead of waiting for the drone, but only if one is connected.
    // The next _updateState sets them from the reported state, which undoes the swap if the drone
    // stayed down.
    m_pTakeoff->setVisible(!connected);
    m_pLand->setVisible(connected);
    CppARDrone::takeoff();
}

void ARDronePanel::_land(MenuItem* /*sender*/) {
    // Shows Takeoff before the drone has landed; the next poll brings Land back if it is still
    // flying.
    m_pTakeoff->setVisible(true);
    m_pLand->setVisible(false);
    CppARDrone::land();
}

void ARDronePanel::_emergency(MenuItem* /*sender*/) {
    m_pTakeoff->setVisible(true);
    m_pLand->setVisible(false);
    CppARDrone::emergency();
}

ARDronePanel::Steering ARDronePanel::steeringFor(float arrowX, float arrowY, float flightX, float flightY) {
    // Works only on its arguments, so it can be checked without a drone or joysticks. The arrow
    // stick's y is negated for forward, and exact zeros skip the conversion.
    Steering steering;
    steering.forward = arrowY == 0 ? 0 : runtime::Utils::floatToPartialByteRange(-arrowY);
    steering.right = arrowX == 0 ? 0 : runtime::Utils::floatToPartialByteRange(arrowX);
    // The flight stick's y does nothing from -0.5 to 0.5, so turning with a slightly tilted stick
    // does not change the height. Beyond that only the excess counts: 0.75 gives -25 and -0.75
    // gives 25.
    if (flightY > 0.5f) {
        steering.up = static_cast<int>((flightY - 0.5f) * -100);
    } else if (flightY < -0.5f) {
        steering.up = static_cast<int>((-0.5f - flightY) * 100);
    }
    // Turning has no such dead zone: 0.25 already gives 25.
    steering.rotate = flightX == 0 ? 0 : static_cast<int>(flightX * 100);
    return steering;
}

void ARDronePanel::_updateJoystick() {
    const int state = CppARDrone::getState();
    // A running project has the drone to itself, so the sticks do not overwrite its commands
    // twenty times a second. Nothing is sent in the unknown and emergency states either.
    if (runtime::Runtime::sharedInstance()->isRunning() || state == kUnknown || state == kEmergency) return;
    const Steering steering = steeringFor(m_pArrow->getX(), m_pArrow->getY(), m_pFlight->getX(), m_pFlight->getY());
    // All four values go out on every tick, zeros included, so a centred stick sends a stop and
    // not silence.
    CppARDrone::forward(steering.forward);
    CppARDrone::right(steering.right);
    CppARDrone::up(steering.up);
    CppARDrone::rotateRightAtSpeed(steering.rotate);
}

void ARDronePanel::_onNumericEditBoxClicked(MenuItem* field) {
    // The field is handed to the keyboard and comes back as the first argument of
    // _keyboardCallback, which uses it to recognise the height field.
    NumericKeyboard* pad = NumericKeyboard::create(fieldText(field)->getString(), field,
                                                   weakCall(this, &ARDronePanel::_keyboardCallback), false);
    if (presentEditorDialog(pad)) pad->showCentered();
}

void ARDronePanel::_keyboardCallback(Node* field, const std::string& text) {
    if (field != m_pMaxHeight) return;
    // Text without a number reads as 0 and a negative number is raised to 0, so an empty entry
    // sets the height to 0 and "12.5" stays 12.5.
    const float height = std::max(0.0f, static_cast<float>(std::atof(text.c_str())));
    fieldText(m_pMaxHeight)->setString(runtime::Utils::getFloat(height, 2));
    // Only an actor tied to a drone remembers the height, under the same condition refresh uses to
    // read it. The drone setting below changes either way.
    if (m_pActor && m_pActor->getVariables().contains(kDroneIdKey)) {
        m_pActor->getVariables().set(kMaxAltitudeKey, runtime::BlockValue(static_cast<double>(height)));
    }
    CppARDrone::setMaxAltitude(height);
    EditorHost::current().setDirty();
}

void ARDronePanel::_refreshDevicesAndLayout() {
    // The status text comes first because layout sizes the status box from it, and the rows must
    // exist before layout fits them.
    _updateState();
    _refreshDevices();
    layout();
}

// Places everything from current sizes, so run it again after the status text or the list changes.
// The status box, joysticks and flight buttons build up from the bottom, and the title, height
// field and emergency button hang from the top. The list takes the room between, so it has to come
// last.
void ARDronePanel::layout() {
    const Size size = getContentSize();
    const float titleHeight = heightOf(m_pTitle);
    m_pTitle->setPosition({0, size.height - titleHeight / 2});
    const float fieldY = size.height - titleHeight - dp(kFieldHeight) - dp(30);
    m_pMaxHeightLabel->setPosition({0, fieldY});
    m_pMaxHeight->setPosition({widthOf(m_pMaxHeightLabel), fieldY});
    m_pStatusBox->setPosition(dpPoint(5, 5));
    m_pStatusBox->setContentSize({size.width - dp(60), heightOf(m_pStatus) + dp(20)});
    const float boxHeight = m_pStatusBox->getContentSize().height;
    // Takeoff and Land share one position, as only one of them is meant to show at a time.
    const float buttonY = dp(15) + boxHeight + heightOf(m_pTakeoff);
    m_pTakeoff->setPosition({size.width / 2, buttonY});
    m_pLand->setPosition({size.width / 2, buttonY});
    m_pEmergency->setPosition({size.width / 2, size.height - heightOf(m_pEmergency) / 2});
    m_pHelpButton->setPosition(
        {size.width - widthOf(m_pHelpButton.get()) / 2, size.height - heightOf(m_pHelpButton.get()) / 2});
    m_pFlight->setPosition({0, dp(20) + boxHeight});
    m_pArrow->setPosition({size.width - widthOf(m_pArrow), dp(20) + boxHeight});

    const float column = widthOf(m_pEmergency);
    // With the emergency button at y 700 and 50 high, and Land at 150, the list gets 700 - 150 -
    // 100 = 450. On a short panel the result could be negative, hence the limit at 0.
    const float listHeight =
        std::max(0.0f, m_pEmergency->getPositionY() - m_pLand->getPositionY() - 2 * heightOf(m_pEmergency));
    m_pList->setViewSize({column, listHeight});
    m_pList->setPosition({size.width / 2 - column / 2, m_pLand->getPositionY() + heightOf(m_pLand)});
    fitRows(m_pList, column, 0, kListMenuTag);
}

void ARDronePanel::onEnter() {
    DevicePanel::onEnter();
    // Brings the panel up to date at once; the first poll is a full second away.
    _updateState();
    _refreshDevices();
    layout();
    // Clears old timers first, so entering the panel again does not leave two sets running and
    // double the commands sent.
    stopAllActions();
    runAction(act::forever(
        act::sequence(act::delay(kPollSeconds), act::call(this, &ARDronePanel::_refreshDevicesAndLayout))));
    runAction(act::forever(act::sequence(act::delay(kStickSeconds), act::call(this, &ARDronePanel::_updateJoystick))));
}

void ARDronePanel::onExit() {
    DevicePanel::onExit();
    // A drone in the air comes down when its controls go away.
    const int state = CppARDrone::getState();
    if (state != kLanded && state != kUnknown) CppARDrone::land();
}

// Passes visibility on to the listed parts one by one, skipping those that are null.
void ARDronePanel::setVisible(bool visible) {
    DevicePanel::setVisible(visible);
    for (Node* part : std::initializer_list<Node*>{m_pTitle, m_pTakeoff, m_pLand, m_pEmergency, m_pFlight, m_pArrow}) {
        if (part) part->setVisible(visible);
    }
}

}
