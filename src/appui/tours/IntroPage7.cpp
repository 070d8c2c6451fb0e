/*
 * Builds the two pages that can end the tour: the choice of edition and the closing page. Both
 * return empty strings for the image and title, so that `IntroPage::init` adds neither, and then
 * lay out their own nodes. Their texts and pictures join `m_vFaded`, while the buttons go into a
 * menu above them and are not added to that list. A choice is stored and passed to the callback
 * given by the tour; the closing page's buttons hand their sender to the owning screen.
 */
#include "appui/tours/IntroPage7.h"

#include "data/storage/Prefs.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/MenuId.h"
#include "widgets/screen/VexlorLayer.h"

namespace appui {

namespace {

constexpr float kTitleSize = 44;
constexpr float kButtonTextSize = 28;
constexpr float kButtonGrowth = 20;
constexpr int kMenuDepth = 10;

SystemButton* editionButton(std::string_view icon, std::string_view text) {
    auto* button = SystemButton::createWithIcon(SystemButtonType::PrimaryHuge, icon, tr(text), fonts::kBold,
                                                dp(kButtonTextSize), colors::kWhite, true, false);
    button->setScaleDips(kButtonGrowth);
    return button;
}

/// The closing page's buttons go to the screen's menu handling, which leads home.
engine::MenuItem::Handler toScreen(engine::Node* owner) {
    // The owner is held weakly, so that the button does not keep the screen alive. If the owner is
    // gone, or is not a `VexlorLayer`, a press does nothing.
    return [weak = engine::WeakRef<engine::Node>(owner)](engine::MenuItem* sender) {
        if (auto* screen = dynamic_cast<VexlorLayer*>(weak.lock().get())) screen->onMenuItemSelectedById(sender);
    };
}

}

bool IntroPage7::init(engine::Size size, engine::Node* target, Chosen chosen) {
    m_pTarget = target;
    m_chosen = std::move(chosen);
    if (!IntroPage::init(size)) return false;
    const float width = size.width, height = size.height;

    auto* title =
        makeLabel(tr("TEXT_PRODUCT_INTRO7_TITLE"), dp(kTitleSize), {.font = fonts::kBold, .width = width * 2 / 3});
    addAt(this, title, Anchor::Center, {width / 2, height / 2 + dp(128)});
    m_vFaded.push_back(title);

    SystemButton* home = editionButton("tours/home-icon.png", "TEXT_PRODUCT_APP_HOME");
    home->setCallback(engine::weakCall(this, &IntroPage7::_onHomeAppSelected));
    SystemButton* school = editionButton("tours/school-icon.png", "TEXT_PRODUCT_APP_SCHOOL");
    school->setCallback(engine::weakCall(this, &IntroPage7::_onSchoolAppSelected));
    m_pMenu = makeMenu({home, school});
    m_pMenu->setAnchorPoint(Anchor::BottomLeft);
    // With the menu's bottom left corner at the page's origin, the buttons can be placed in page
    // coordinates.
    m_pMenu->setPosition({});
    addChild(m_pMenu.get(), kMenuDepth);
    // Each button starts 20 dp from the middle, which leaves 40 dp between them however wide the
    // translated texts make them.
    place(home, Anchor::Center, {width / 2 - dp(20) - widthOf(home) / 2, height / 2 - dp(32)});
    place(school, Anchor::Center, {width / 2 + dp(20) + widthOf(school) / 2, height / 2 - dp(32)});
    return true;
}

void IntroPage7::_onHomeAppSelected(engine::MenuItem* sender) {
    _chose(data::Prefs::kHomeApp, sender);
}

void IntroPage7::_onSchoolAppSelected(engine::MenuItem* sender) {
    _chose(data::Prefs::kSchoolApp, sender);
}

// The id is written before the target is checked, so the choice is kept even if the tour has gone.
// Whoever hears the callback can already read the new edition from `Prefs`.
void IntroPage7::_chose(std::string_view appId, engine::MenuItem* sender) {
    data::Prefs::prefs()->setAppId(appId);
    if (!m_pTarget.lock() || !m_chosen) return;
    // The tour may replace its pages, this one too, while it hears of the choice.
    const engine::Ref<IntroPage7> keep(this);
    // A local copy is called, so that the running callback does not depend on a member that could
    // change meanwhile.
    const Chosen chosen = m_chosen;
    chosen(sender);
}

bool IntroPage5A::init(engine::Size size, engine::Node* owner) {
    if (!IntroPage::init(size)) return false;
    const float width = size.width, height = size.height;

    // The edition is read once, when the page is built. A page made before a choice keeps the
    // picture of the earlier edition.
    const bool school = data::Prefs::prefs()->isSchoolApp();
    auto* picture = makeSprite(school ? "schoolapp/tours/onboarding5a.png" : "tours/onboarding5a.png");
    auto* title =
        makeLabel(tr("TEXT_PRODUCT_INTRO5A_TITLE"), dp(kTitleSize), {.font = fonts::kBold, .width = width * 2 / 3});
    auto* description = makeLabel(tr("TEXT_PRODUCT_INTRO5A_DESC"), dp(24),
                                  {.color = {238, 238, 238}, .font = fonts::kBold, .width = width * 2 / 3});
    auto* action = SystemButton::create(SystemButtonType::PrimaryHuge, tr("TEXT_PRODUCT_INTRO5A_ACTION"), fonts::kBold,
                                        dp(kButtonTextSize));
    // The shared handler passes on only the sender, so the tag is what tells the screen which
    // button was pressed.
    action->setTag(MenuId::CloseButton);
    action->setCallback(toScreen(owner));
    action->setScaleDips(kButtonGrowth);
    auto* close = ImageButton::create("controls/close-button-blue-tour.png");
    close->setTag(MenuId::HomeButton);
    close->setCallback(toScreen(owner));

    // The picture is limited to 40% of the page height, 240 for a height of 600. This comes before
    // the column is made, since the column is stacked from the heights of its parts.
    shrinkToFit(picture, {width, height * 0.4f});
    Node* column = makeColumn({picture, title, description}, dp(16));
    addAt(this, column, Anchor::Center, {width / 2, height / 2 + dp(60)});
    m_vFaded.insert(m_vFaded.end(), {picture, title, description});
    m_pMenu = makeMenu({action, close});
    m_pMenu->setPosition({});
    addChild(m_pMenu.get(), kMenuDepth);
    // Measured from the column's lower edge, so the column has to be placed first. A title that
    // wraps onto more lines pushes the button down: with the edge at 200 and a button 80 high, its
    // centre is at 200 - 32 - 40 = 128 dp.
    place(action, Anchor::Center, {width / 2, pointOf(column, Anchor::Bottom).y - dp(32) - heightOf(action) / 2});
    place(close, Anchor::Center, {width - dp(10) - widthOf(close) / 2, height - dp(10) - heightOf(close) / 2});
    return true;
}

}
