/*
 * Builds two kinds of card, each a frame in the upper three quarters with a picture inside and a
 * name below. init() creates the lasting parts, the frame, its background and the name label, and
 * the _update methods then fill in what depends on the add-on. update() runs those same methods
 * again for another add-on, so it relies on a finished init(). Pictures, banner and spinner are
 * children of the frame and are held by plain pointers, which the _update methods replace or clear
 * when they remove the node. A tap passes the add-on's id to the listener.
 */
#include "appui/mcaddons/MCAddonCards.h"

#include <algorithm>
#include <array>

#include "data/AppFeatureFlags.h"
#include "data/mcaddons/MCAddons.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "widgets/layout/Layout.h"
#include "widgets/pictures/ClipToFitSprite.h"
#include "widgets/text/Ellipsizer.h"

using namespace engine;

namespace appui {

namespace {

// In points, like every length here.
constexpr Size kFrameImage{40, 45};
constexpr Color kFrameTint = Color::grey(239);
constexpr float kNameFont = 18;
constexpr float kBannerFont = 14;
constexpr float kBannerHeight = 30;
// Two separate orders: frame and name are siblings in the card, while ground and picture are
// siblings inside the frame. The two values of 2 therefore never compete.
enum TemplateDepth { kTemplateFrame = 1, kTemplateName = 2, kTemplateGround = 2, kTemplatePicture = 3 };
// Frame and name are ordered within the card, the other four within the frame, where the spinner
// lies above the screenshot and the banner above both.
enum TutorialDepth {
    kTutorialFrame = 1,
    kTutorialGround = 2,
    kTutorialShot = 3,
    kTutorialSpinner = 4,
    kTutorialName = 5,
    kTutorialBanner = 20
};
constexpr int kBadgeDepth = 3;

// The image stretches only at the one-point cell at (20, 22), so the corners keep their shape at
// any size. The top anchor lets callers hang the frame from the card's upper edge.
NineSlice* makeCardFrame(Size size) {
    auto* frame = NineSlice::create("projects/project.png", {{}, dpSize(kFrameImage.width, kFrameImage.height)},
                                    {dpPoint(20, 22), dpSize(1, 1)});
    if (!frame) frame = makeFrame("projects/project.png", size);
    frame->setPreferredSize(size);
    frame->setColor(kFrameTint);
    frame->setAnchorPoint(Anchor::Top);
    return frame;
}

struct Banner {
    std::string_view difficulty;
    const char* key;
    const char* image;
};

constexpr std::array kBanners = {
    Banner{"easy", "TEXT_TEMPLATE_PROJECTS_BEGINNER", "projects/9-slice-banner-green.png"},
    Banner{"medium", "TEXT_TEMPLATE_PROJECTS_INTERMEDIATE", "projects/9-slice-banner-blue.png"},
    Banner{"hard", "TEXT_TEMPLATE_PROJECTS_ADVANCED", "projects/9-slice-banner-red.png"},
};

}

// MCTemplateAddonCard

Size MCTemplateAddonCard::pictureSizeFor(Size texture) {
    const float side = dp(kPictureSide);
    // A picture that fits the side both ways is shown in the full square, whatever its
    // proportions. A larger one shrinks by its longest side and keeps them: with a side of 100,
    // 200 x 50 becomes 100 x 25. The division is reached only with a longest side above zero.
    if (texture.width <= side && texture.height <= side) return {side, side};
    const float longest = std::max(texture.width, texture.height);
    return {texture.width * side / longest, texture.height * side / longest};
}

// The order matters: the name's width must be set before the name is shortened to it, the frame
// must exist before the picture and the crown go into it, and setSize() comes last because it
// touches all of these.
bool MCTemplateAddonCard::init(data::MCAddon* addon, Size size) {
    if (!MCAddonCard::init()) return false;
    m_pAddon = addon;
    layoutCardContent(size, size.center());
    getCardContent()->setContentSize(size);

    m_pName = makeLabel({}, dp(kNameFont));
    m_pName->setAnchorPoint(Anchor::Top);
    // The name hangs from a quarter of the height, just under the frame that setSize() makes 0.735
    // of it: on a card 200 high the frame ends at 53 and the name starts at 50.
    m_pName->setPosition({size.width / 2, size.height / 4});
    addChild(m_pName, kTemplateName);
    m_fNameWidth = size.width - dp(11);

    m_pFrame = makeCardFrame({size.width, size.height * 0.75f});
    m_pFrame->setPosition({size.width / 2, size.height});
    addChild(m_pFrame, kTemplateFrame);
    m_pThumbnailBackground = makeSprite("controls/item-thumbnail-background.png");
    m_pFrame->addChild(m_pThumbnailBackground, kTemplateGround);

    if (m_pAddon) Ellipsizer::ellipsize(m_pAddon->getName(), m_pName, m_fNameWidth);
    _updateImage();
    _updateCrown();
    setSize(size);
    return true;
}

void MCTemplateAddonCard::setSize(Size size) {
    setContentSize(size);
    m_pFrame->setPreferredSize({size.width, size.height * 0.735f});
    m_pFrame->setPosition({size.width / 2, size.height});
    const Size frame = m_pFrame->getContentSize();
    const Size ground = m_pThumbnailBackground->getContentSize();
    m_pThumbnailBackground->setAnchorPoint(Anchor::BottomLeft);
    // An image without a size would make the scales divide by zero. The ground ends up 20 points
    // smaller than the frame each way; placed at (10, 11), it leaves 10 points left and right, 11
    // below and 9 above.
    if (ground.width > 0 && ground.height > 0) {
        m_pThumbnailBackground->setScaleX((frame.width - dp(20)) / ground.width);
        m_pThumbnailBackground->setScaleY((frame.height - dp(20)) / ground.height);
    }
    m_pThumbnailBackground->setPosition(dpPoint(10, 11));
    if (m_pImage) m_pImage->setPosition(frame.center());
    m_pName->setAnchorPoint(Anchor::Top);
}

// A missing add-on, an empty path or a file that gives no texture all end in a blank picture, so
// m_pImage is set again on each call.
void MCTemplateAddonCard::_updateImage() {
    if (m_pImage) m_pImage->removeFromParent();
    m_pImage = nullptr;
    Texture* texture = nullptr;
    if (m_pAddon && !m_pAddon->getImagePath().empty()) {
        const std::string path = FileUtils::sharedInstance()->fullPathForFilename(m_pAddon->getImagePath());
        if (!path.empty()) texture = Texture::createWithFile(path);
    }
    if (texture) texture->setFilter(TextureFilter::Nearest);  // pixel art stays sharp
    Node* image = ClipToFitSprite::createWithTexture(texture);
    if (!image) image = makeSprite("blank.png");
    image->setContentSize(pictureSizeFor(texture ? texture->getContentSize() : image->getContentSize()));
    image->setAnchorPoint(Anchor::Center);
    image->setPosition(m_pFrame->getContentSize().center());
    m_pFrame->addChild(image, kTemplatePicture);
    m_pImage = image;
}

void MCTemplateAddonCard::_updateCrown() {
    if (!data::AppFeatureFlags::appSupportsRegistrationWall()) return;
    _updateAndLayoutRevenueIcon(m_pFrame, {m_pAddon.get(), vxlrapp::RevenueIconPosition::TopLeft}, kBadgeDepth);
}

void MCTemplateAddonCard::update(data::MCAddon* addon) {
    m_pAddon = addon;
    m_pFrame->setVisible(true);
    m_pThumbnailBackground->setVisible(true);
    if (m_pAddon) Ellipsizer::ellipsize(m_pAddon->getName(), m_pName, m_fNameWidth);
    _updateImage();
    _updateCrown();
}

// Sets the text as given, without the shortening that init() and update() apply to the add-on's
// name.
void MCTemplateAddonCard::setLabel(const char* text) {
    m_pName->setString(text ? text : "");
}

// The card does not own its listener, so the listener has to outlive the card or be reset with
// setListener(nullptr).
void MCTemplateAddonCard::tableCellTouched() {
    if (m_pListener && m_pAddon) m_pListener->onCardTouched(m_pAddon->getId());
}

// TutorialMCAddonCard

std::pair<const char*, const char*> TutorialMCAddonCard::bannerFor(std::string_view difficulty) {
    for (const Banner& banner : kBanners) {
        // The match is exact, so "Easy" finds nothing. The result puts the image before the key,
        // the reverse of their order in Banner.
        if (banner.difficulty == difficulty) return {banner.image, banner.key};
    }
    return {nullptr, nullptr};
}

bool TutorialMCAddonCard::init(data::SearchMCAddon* addon, Size size) {
    if (!MCAddonCard::init()) return false;
    m_pAddon = addon;
    m_pScreenshot = m_pBanner = m_pSpinner = nullptr;
    layoutCardContent(size, size.center());
    getCardContent()->setContentSize(size);

    m_pName = makeLabel(tr("TEXT_PLACEHOLDER"), dp(kNameFont));
    m_pName->setAnchorPoint(Anchor::Top);
    // The placeholder's height is measured before the real name arrives and becomes the fixed
    // height of the label.
    m_pName->setDimensions({size.width - dp(10), m_pName->getContentSize().height});
    addChild(m_pName, kTutorialName);

    m_pThumbnailBackground = Sprite::create("controls/item-thumbnail-background-large.png");
    // The ground must not stay null: _updateScreenshot() takes the room for the screenshot from
    // its bounding box.
    if (!m_pThumbnailBackground) m_pThumbnailBackground = makeSprite("blank.png");
    m_pFrame = makeCardFrame({size.width, size.height * 0.75f});
    m_pFrame->setPosition({size.width / 2, size.height});
    addChild(m_pFrame, kTutorialFrame);

    const Size frame = m_pFrame->getContentSize();
    const Size ground = m_pThumbnailBackground->getContentSize();
    m_pThumbnailBackground->setAnchorPoint(Anchor::Center);
    m_pThumbnailBackground->setPosition(frame.center());
    if (ground.width > 0 && ground.height > 0) {
        m_pThumbnailBackground->setScaleX((frame.width - dp(25)) / ground.width);
        m_pThumbnailBackground->setScaleY((frame.height - dp(25)) / ground.height);
    }
    m_pFrame->addChild(m_pThumbnailBackground, kTutorialGround);

    // Eight points below the frame: on a card 200 high with a frame of 150, the name's top is at
    // 42.
    m_pName->setPosition({size.width / 2, size.height - frame.height - dp(8)});
    if (m_pAddon) m_pName->setString(m_pAddon->getName());
    _updateScreenshot();
    setContentSize(size);
    _updateDifficultyBanner();
    _updateCrown();
    _updateSpinner();
    return true;
}

// This class does not watch for the screenshot's arrival. The picture appears and the spinner goes
// when a later call finds that hasScreenshot() has turned true.
void TutorialMCAddonCard::update(data::SearchMCAddon* addon) {
    m_pAddon = addon;
    setLabel(m_pAddon ? m_pAddon->getName().c_str() : "");
    _updateScreenshot();
    _updateCrown();
    _updateSpinner();
    _updateDifficultyBanner();
}

void TutorialMCAddonCard::_updateScreenshot() {
    if (m_pScreenshot) m_pScreenshot->removeFromParent();
    Sprite* shot = nullptr;
    if (m_pAddon && m_pAddon->hasScreenshot()) shot = Sprite::create(m_pAddon->getScreenshotFile());
    if (!shot) shot = makeSprite("blank.png");
    const Rect ground = m_pThumbnailBackground->getBoundingBox();
    const Size size = shot->getContentSize();
    // The smaller ratio keeps the whole shot inside the ground with 20 points to spare on each
    // side. For a ground of 240 x 160 and a shot of 400 x 300, the ratios are 0.5 and 0.4, so it
    // shows at 160 x 120. Smaller shots are enlarged the same way.
    if (size.width > 0 && size.height > 0) {
        shot->setScale(
            std::min((ground.size.width - dp(40)) / size.width, (ground.size.height - dp(40)) / size.height));
    }
    shot->setAnchorPoint(Anchor::Center);
    shot->setPosition(m_pFrame->getContentSize().center());
    m_pFrame->addChild(shot, kTutorialShot);
    m_pScreenshot = shot;
}

void TutorialMCAddonCard::_updateDifficultyBanner() {
    if (m_pBanner) m_pBanner->removeFromParent();
    m_pBanner = nullptr;
    // No add-on counts as an empty difficulty, which matches no banner, so the old one is gone and
    // none replaces it.
    const auto [image, key] = bannerFor(m_pAddon ? m_pAddon->getDifficulty() : std::string_view());
    if (!image) return;
    auto* banner = NineSlice::create(image, {{}, dpSize(22, kBannerHeight)}, {dpPoint(11, 15), dpSize(1, 1)});
    if (!banner) return;
    Label* label = makeLabel(tr(key), dp(kBannerFont));
    // The text is measured first because the banner takes its width from it: a text 60 wide gives
    // a banner of 82, with the label centred at 41. Vertically the sum comes to 16 of 30 for any
    // text height, one point above the middle.
    const Size text = label->getContentSize();
    label->setAnchorPoint(Anchor::Center);
    label->setPosition({text.width / 2 + dp(11), text.height / 2 + (dp(kBannerHeight) - text.height) / 2 + dp(1)});
    banner->addChild(label);
    banner->setPreferredSize({text.width + dp(22), dp(kBannerHeight)});
    banner->setAnchorPoint(Anchor::TopRight);
    const Size frame = m_pFrame->getContentSize();
    // Sticks out 4 points past the frame's right edge, 18 below its top.
    banner->setPosition({frame.width + dp(4), frame.height - dp(18)});
    m_pFrame->addChild(banner, kTutorialBanner);
    m_pBanner = banner;
}

void TutorialMCAddonCard::_updateSpinner() {
    const bool hasShot = m_pAddon && m_pAddon->hasScreenshot();
    if (hasShot) {
        if (m_pSpinner) m_pSpinner->removeFromParent();
        m_pSpinner = nullptr;
        return;
    }
    // A spinner that already turns is left alone, so repeated updates neither restart it nor add a
    // second one.
    if (m_pSpinner) return;
    m_pSpinner = makeSprite("controls/spinner.png");
    m_pSpinner->setAnchorPoint(Anchor::Center);
    m_pSpinner->setPosition(m_pFrame->getContentSize().center());
    m_pFrame->addChild(m_pSpinner, kTutorialSpinner);
    spin(m_pSpinner);
}

void TutorialMCAddonCard::_updateCrown() {
    if (!data::AppFeatureFlags::appSupportsRegistrationWall()) return;
    _updateAndLayoutRevenueIcon(m_pFrame, {m_pAddon.get(), vxlrapp::RevenueIconPosition::TopLeft}, kBadgeDepth);
}

void TutorialMCAddonCard::setLabel(const char* text) {
    m_pName->setString(text ? text : "");
}

void TutorialMCAddonCard::tableCellTouched() {
    if (m_pListener && m_pAddon) m_pListener->onCardTouched(m_pAddon->getId());
}

}
