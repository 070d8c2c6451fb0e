/*
 * Builds advert pages from a table: logo, text and picture from the top down, and a button near
 * the bottom. AdPage::init creates the parts that the virtual getters name, shrinks the picture to
 * the room left over and has _layout place them. AdPageOf<R> answers the getters from row R of
 * kRows. A tap goes to the host, with the menu id as the button's tag.
 */
#include "appui/ads/AdPage.h"

#include "data/AppFeatureFlags.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "platform/CppUtil.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/VexlorLayer.h"

namespace appui {

namespace {

constexpr engine::Color kSubtitleColor{238, 238, 238};
constexpr float kSubtitleSize = 32;
constexpr float kButtonTextSize = 28;
constexpr float kButtonGrowth = 20;
constexpr int kMenuDepth = 10;
constexpr float kLogoScale = 0.5f;

struct Row {
    std::string_view logo;
    std::string_view picture;
    std::string_view subtitle;
    std::string_view deepLinkId;
    std::string_view action;  ///< empty for a sibling app, whose text says whether it is installed
    int menuId;               ///< for a sibling app, the id while it is not installed; the next one opens it
    data::InstallAppIdentifier app;
    bool fades;
};

// A row's position is the R of its AdPageOf, so moving a row changes what a page shows.
constexpr Row kRows[] = {
    {"ads/web-logo.png",
     "ads/web-promo-textcoding.png",
     "TEXT_AD_WEB_TEXT_CODING_SUBTITLE",
     "web-text-coding",
     "TEXT_AD_WEB_TEXT_CODING_ACTION",
     AdMenuId::WebPage,
     {},
     false},
    {"ads/web-logo.png",
     "ads/web-promo-blockcoding.png",
     "TEXT_AD_WEB_BLOCK_CODING_SUBTITLE",
     "web-block-coding",
     "TEXT_AD_WEB_BLOCK_CODING_ACTION",
     AdMenuId::WebPage,
     {},
     false},
    {"ads/mod-logo.png", "ads/mod-promo.png", "TEXT_AD_RFZ_SUBTITLE", "craftwright", "", AdMenuId::InstallCraftwright,
     data::InstallAppIdentifier{1}, true},
    {"ads/tots-logo.png", "ads/tots-promo.png", "TEXT_AD_GPH_SUBTITLE", "vexlor-tots", "", AdMenuId::InstallTots,
     data::InstallAppIdentifier{2}, true},
};

engine::Sprite* loaded(const std::string& file) {
    return file.empty() ? nullptr : engine::Sprite::create(file);
}

}

// The virtual getters are called here and not in a constructor, so that the derived page's
// overrides answer.
bool AdPage::init(engine::Size size, engine::Node* host) {
    if (!ProductPage::init(size)) return false;
    const bool phone = data::CppUtil::isPhone();
    m_fGap = dp(8);
    m_fLogoGap = phone ? 0 : dp(8);
    m_fButtonBottom = dp(phone ? 24 : 40);

    m_pLogo = loaded(getLogoFile());
    if (m_pLogo) {
        // The logos are drawn at twice their size, in points like every picture.
        m_pLogo->setScale(kLogoScale);
        addChild(m_pLogo.get());
        m_vFaded.push_back(m_pLogo);
    }
    if (const std::string title = getTitle(); !title.empty()) {
        m_pSubtitle = makeLabel(title, dp(kSubtitleSize),
                                {.color = kSubtitleColor, .font = fonts::kBold, .width = size.width - dp(64)});
        addChild(m_pSubtitle.get());
        m_vFaded.push_back(m_pSubtitle);
    }
    m_pPicture = loaded(getImageFile());
    if (m_pPicture) {
        addChild(m_pPicture.get());
        m_vFaded.push_back(m_pPicture);
    }

    // Anchored at the bottom left and put at the origin, the menu shares the page's coordinates,
    // in which the button is placed.
    m_pMenu = makeMenu();
    m_pMenu->setAnchorPoint(Anchor::BottomLeft);
    m_pMenu->setPosition({});
    addChild(m_pMenu.get(), kMenuDepth);
    const AdActionSpec action = getActionSpec();
    m_pButton =
        SystemButton::create(phone ? SystemButtonType::DialogPrimaryLarge : SystemButtonType::PrimaryHugeAnyFont,
                             action.text, fonts::kBold, dp(kButtonTextSize));
    m_pButton->setScaleDips(kButtonGrowth);
    m_pButton->setTag(action.menuId);
    // The weak reference does not keep the host alive. A tap does nothing if the host is gone or
    // is no VexlorLayer.
    m_pButton->setCallback([weak = engine::WeakRef<engine::Node>(host)](engine::MenuItem* sender) {
        if (auto* screen = dynamic_cast<VexlorLayer*>(weak.lock().get())) screen->onMenuItemSelectedById(sender);
    });
    m_pMenu->addChild(m_pButton.get());
    place(m_pButton.get(), Anchor::Center, {size.width / 2, m_fButtonBottom + heightOf(m_pButton) / 2});
    m_vFaded.push_back(m_pButton);

    if (m_pPicture) {
        // Measured only now, since the room is what logo, text and button leave. A picture 600
        // high with room for 450 has its current scale multiplied by 0.75. Without any room this
        // step is skipped, so the scale cannot become zero or negative.
        const float room = _measureHeight();
        if (heightOf(m_pPicture) > room && room > 0)
            m_pPicture->setScale(m_pPicture->getScale() * room / heightOf(m_pPicture));
        shrinkToFit(m_pPicture.get(), {size.width - dp(32), 0});
    }
    _layout();
    return true;
}

// The three gaps lie above the logo, below the text and below the picture. A page 1000 high with
// gaps of 8, a logo of 100, a text of 80, a button of 90 and a bottom margin of 40 leaves 658.
float AdPage::_measureHeight() const {
    const float logo = m_pLogo ? heightOf(m_pLogo) + m_fLogoGap : 0;
    return getContentSize().height -
           (3 * m_fGap + logo + heightOf(m_pSubtitle) + heightOf(m_pButton) + m_fButtonBottom);
}

// y is the upper edge of the next part. With the numbers from _measureHeight the centres are 942
// for the logo, 844 for the text and 467 for the picture, whose lower edge at 138 stays one gap
// above the button's top at 130.
void AdPage::_layout() {
    const float x = getContentSize().width / 2;
    float y = getContentSize().height - m_fGap;
    if (m_pLogo) {
        place(m_pLogo.get(), Anchor::Center, {x, y - heightOf(m_pLogo) / 2});
        y -= heightOf(m_pLogo) + m_fLogoGap;
    }
    if (m_pSubtitle) {
        place(m_pSubtitle.get(), Anchor::Center, {x, y - heightOf(m_pSubtitle) / 2});
        y -= heightOf(m_pSubtitle) + m_fGap;
    }
    if (m_pPicture) place(m_pPicture.get(), Anchor::Center, {x, y - heightOf(m_pPicture) / 2});
}

template <int R>
std::string AdPageOf<R>::getLogoFile() const {
    return std::string(kRows[R].logo);
}

template <int R>
std::string AdPageOf<R>::getImageFile() const {
    return std::string(kRows[R].picture);
}

template <int R>
std::string AdPageOf<R>::getTitle() const {
    return tr(kRows[R].subtitle);
}

template <int R>
std::string AdPageOf<R>::getDeepLinkId() const {
    return std::string(kRows[R].deepLinkId);
}

template <int R>
AdActionSpec AdPageOf<R>::getActionSpec() const {
    const Row& row = kRows[R];
    // A row with its own action text returns here, so its app is never looked up.
    if (!row.action.empty()) return {tr(row.action), row.menuId};
    // Asked each time: the app may have been installed since.
    if (data::CppUtil::isAppInstalled(row.app)) return {tr("TEXT_AD_LAUNCH_APP_ACTION"), row.menuId + 1};
    return {tr("TEXT_AD_DOWNLOAD_APP_ACTION"), row.menuId};
}

template <int R>
void AdPageOf<R>::scrollViewDidScroll(float visible) {
    if (kRows[R].fades) AdPage::scrollViewDidScroll(visible);
}

// The members of AdPageOf are defined in this file, so a page used elsewhere must be instantiated
// here; a new row needs its own line.
template class AdPageOf<0>;
template class AdPageOf<1>;
template class AdPageOf<2>;
template class AdPageOf<3>;

}
