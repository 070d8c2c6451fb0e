/*
 * Builds the school edition's welcome dialog and answers its buttons. init puts logo, message and
 * two buttons into the content of the base dialog and lays them out as one column. Continuing,
 * closing and the back key all end in the base's dismiss handler. Switching editions instead runs
 * the callback handed over through setTarget, and leaves the dialog open.
 */
#include "appui/tours/SchoolIntro.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/ResponsiveLinearLayout.h"

namespace appui {

namespace {

constexpr float kMessageSize = 20;
constexpr float kMessageWidth = 499;
constexpr float kButtonTextSize = 28;
constexpr float kButtonGrowth = 16;

}

bool SchoolIntro::init() {
    // The base goes first: the content node and its size are used from here on.
    if (!CourseDialogBase::init()) return false;
    Node* content = getContent();

    auto* logo = makeSprite("home/schoolapp/logo-medium.png");
    auto* message = makeLabel(tr("TEXT_SCHOOL_INTRO_MSG"), dp(kMessageSize), {.width = dp(kMessageWidth)});
    content->addChild(logo);
    content->addChild(message);

    m_pContinue = SystemButton::create(SystemButtonType::PrimaryLarge, tr("TEXT_SCHOOL_INTRO_CONTINUE"), fonts::kBold,
                                       dp(kButtonTextSize));
    m_pContinue->setScaleDips(kButtonGrowth);
    m_pContinue->setCallback(engine::weakCall(this, &SchoolIntro::_onContinueSelected));
    m_pSwitch = SystemButton::create(SystemButtonType::Secondary, tr("TEXT_SCHOOL_INTRO_SWITCH_TO_HOME_APP"),
                                     fonts::kBold, dp(kButtonTextSize));
    m_pSwitch->setScaleDips(kButtonGrowth);
    m_pSwitch->setCallback(engine::weakCall(this, &SchoolIntro::_onSwitchAppSelected));
    // Both buttons join the dialog before the layout runs, which takes four nodes and one more
    // spacing than nodes.
    addMenuItem(m_pContinue);
    addMenuItem(m_pSwitch);

    // NOLINTNEXTLINE(bugprone-unused-raii): making one lays the nodes out
    ResponsiveLinearLayout({logo, message, m_pContinue, m_pSwitch},
                           {Spacing(120, 0), Spacing(36, 0), Spacing(48, 0), Spacing(32, 0), Spacing(73, 0)},
                           content->getContentSize());
    setTag(tags::kStandardDialog);
    return true;
}

engine::Node* SchoolIntro::getBackgroundSprite() {
    engine::Sprite* picture = makeSprite("parentgate/large-dlg-bg.png");
    // Without a loaded texture the answer is null, so the caller gets no sprite instead of an
    // empty one.
    return picture->getTexture() ? picture : nullptr;
}

engine::MenuItem* SchoolIntro::createAndPositionDismissButton() {
    auto* button = ImageButton::create("controls/flat-dialog-close.png", "controls/flat-dialog-close.png");
    const engine::Size content = getContent()->getContentSize();
    // Measured to the button's centre: with dp(12) equal to 12 and a button 40 wide, the centre
    // lies 32 in from the right and top edges.
    const float inset = dp(12) + widthOf(button) / 2;
    return place(button, Anchor::Center, {content.width - inset, content.height - inset});
}

void SchoolIntro::setTarget(engine::Node* target, engine::Callback<> switchApp) {
    m_pTarget = target;
    m_switchApp = std::move(switchApp);
}

void SchoolIntro::dismiss(engine::Node* /*sender*/) {
    defaultDismissClickHandler();
}

void SchoolIntro::dismissClose(engine::Node* /*sender*/) {
    defaultDismissClickHandler();
}

void SchoolIntro::_onContinueSelected(engine::MenuItem* /*sender*/) {
    defaultDismissClickHandler();
}

void SchoolIntro::_onSwitchAppSelected(engine::MenuItem* /*sender*/) {
    // Until setTarget has supplied both, a press does nothing. The target itself is not called; it
    // only has to be present.
    if (m_pTarget && m_switchApp) m_switchApp();
}

void SchoolIntro::keyBackClicked() {
    // std::exchange returns the old value, so the first press passes and later ones are dropped,
    // for example while the dialog is closing. The flag is not reset.
    if (std::exchange(m_bBackPressed, true)) return;
    _onContinueSelected(nullptr);
}

}
