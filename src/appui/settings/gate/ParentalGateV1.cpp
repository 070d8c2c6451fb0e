/*
 * Runs the parental gate as a dialog whose content is one question panel. The panel reports to
 * onParentalApproval, which shakes the content for a wrong answer and goes through dismiss to
 * _close for a right one. Back and dismissClose end in _close too, with the dismiss target as the
 * follow-up. The close button has its own path, but it shares m_bClosing with _close, so the first
 * way out wins and later ones return at once.
 */
#include "appui/settings/gate/ParentalGateV1.h"

#include "appui/settings/gate/ParentalGatePanel.h"
#include "engine/actions/Actions.h"
#include "widgets/buttons/ImageButton.h"

using namespace engine;

namespace appui {

namespace {

constexpr int kShakes = 5;
constexpr float kShakeSeconds = 0.05f;
constexpr float kShakeDistance = 10;

}

bool ParentalGateV1::init() {
    if (!CourseDialogBase::init()) return false;
    m_pDismissButton->setCallback(weakCall(this, &ParentalGateV1::_closeButtonTapped));

    Node* content = getContent();
    // The panel gets the whole content area, so the base class must have built the content before
    // this line.
    m_pPanel = ParentalGatePanel::create(content->getContentSize());
    if (!m_pPanel) return false;
    m_pPanel->setListener(this);
    content->addChild(place(m_pPanel.get(), Anchor::BottomLeft, {}));
    setTag(tags::kStandardDialog);
    return true;
}

// Returns null when the picture has no texture, so no empty sprite is handed on as a background.
Node* ParentalGateV1::getBackgroundSprite() {
    Sprite* picture = makeSprite("controls/dlg-bkgd-parent-gate.png");
    return picture->getTexture() ? picture : nullptr;
}

MenuItem* ParentalGateV1::createAndPositionDismissButton() {
    auto* button = ImageButton::create("controls/flat-dialog-close.png", "controls/flat-dialog-close.png");
    const Size content = getContent()->getContentSize();
    // The centre lies 12 dp plus half the button's width in from the right and top edges: a button
    // 40 wide, at one unit per dp, is centred 32 from both.
    const float d = dp(12) + widthOf(button) / 2;
    return place(button, Anchor::Center, {content.width - d, content.height - d});
}

void ParentalGateV1::onParentalApproval(bool approved) {
    // The keypad can still report while the dialog is closing; those presses must neither shake it
    // nor close it again.
    if (m_bClosing) return;
    if (approved) return dismiss(nullptr, true);

    Node* content = getContent();
    content->stopActionByTag(kShakeActionTag);
    // The two moves cancel out, so a shake that runs to its end leaves the content where it began.
    // Five rounds of 0.05 + 0.05 seconds take half a second.
    IntervalAction* once = act::sequence(act::moveBy(kShakeSeconds, {kShakeDistance, 0}),
                                         act::moveBy(kShakeSeconds, {-kShakeDistance, 0}));
    content->runAction(act::tagged(kShakeActionTag, act::repeat(once, kShakes)));
}

void ParentalGateV1::dismiss(Node* /*sender*/, bool approved) {
    _close(approved ? m_target : m_dismissTarget);
}

void ParentalGateV1::dismissClose(Node* /*sender*/) {
    _close(m_dismissTarget);
}

void ParentalGateV1::keyBackClicked() {
    _close(m_dismissTarget);
}

void ParentalGateV1::_closeButtonTapped() {
    // The close button leaves without calling anybody, but it ends the gate as surely as an answer does.
    if (std::exchange(m_bClosing, true)) return;
    defaultDismissClickHandler();
}

void ParentalGateV1::_close(Callback<> followUp) {
    // The exchange sets the flag and returns its old value in one step, so a second call returns
    // here and its follow-up never runs.
    if (std::exchange(m_bClosing, true)) return;
    getContent()->stopActionByTag(kShakeActionTag);
    dismissWithCallFunc(std::move(followUp));
}

void ParentalGateV1::onExit() {
    // The panel points back at this gate as its listener, so the link is cut on leaving. The panel
    // is still null if init failed before making it.
    CourseDialogBase::onExit();
    if (m_pPanel) m_pPanel->setListener(nullptr);
}

}
