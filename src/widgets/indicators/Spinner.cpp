/*
 * Keeps one tagged overlay per parent, with a turning wheel and an optional line of text beside
 * it. A status may be stored from another thread under the mutex; the scheduled poll copies it
 * into the label, so setStatus itself touches no node. The last parent is held weakly and is
 * shared by all spinners.
 */
#include "widgets/indicators/Spinner.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "util/text/Utf8.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace {

constexpr size_t kMaxStatusBytes = 255;
constexpr float kPollInterval = 0.1f;
/// Where the wheel stands while there is a status, as fractions of the window.
constexpr Point kBesideStatus{0.3, 0.5};

}

Spinner* Spinner::showSpinner(Node* parent) {
    // The argument is remembered before the fallback, so after a null the later hide looks up
    // whichever scene is running by then.
    m_pLastParent = parent;
    if (!parent) parent = Director::sharedInstance()->getRunningScene();
    if (!parent) return nullptr;

    Spinner* spinner = create();
    parent->removeChildByTag(tags::kSpinner);
    parent->addChild(spinner, depth::kSpinner, tags::kSpinner);
    return spinner;
}

void Spinner::hideSpinner(Node* parent) {
    if (!parent) parent = m_pLastParent;
    if (!parent) parent = Director::sharedInstance()->getRunningScene();
    m_pLastParent.reset();
    if (parent) parent->removeChildByTag(tags::kSpinner);
}

bool Spinner::init(std::string_view text) {
    if (!BlockingOverlay::init()) return false;

    m_pWheel = addPinned(this, makeSprite("controls/spinner.png"));
    spin(m_pWheel);

    // In a window 1000 wide with a wheel 100 wide and dp(1) as 1, the text starts at 300 + 50 + 20
    // = 370 and wraps at 1000 - 370 - 40 = 590.
    const Point start = windowSize().at(kBesideStatus) + Point(widthOf(m_pWheel) / 2 + dp(20), 0);
    const LabelOptions options{.width = windowSize().width - start.x - dp(40), .align = TextAlignment::Left};
    m_pLabel = addAt(this, makeLabel(text, heightOf(m_pWheel) / 2, options), Anchor::Left, start);
    m_pLabel->setVisible(false);

    schedule("status", weakCall(this, &Spinner::updateStatus), kPollInterval);
    return true;
}

void Spinner::setStatus(std::string_view status) {
    const std::scoped_lock lock(progressMutex);
    m_sStatus = util::utf8::cut(status, kMaxStatusBytes);
}

void Spinner::updateStatus() {
    const std::scoped_lock lock(progressMutex);
    m_pWheel->setPosition(windowSize().at(m_sStatus.empty() ? Anchor::Center : kBesideStatus));
    m_pLabel->setString(m_sStatus);
    m_pLabel->setVisible(!m_sStatus.empty());
}
