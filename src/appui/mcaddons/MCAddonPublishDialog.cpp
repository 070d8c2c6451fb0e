/*
 * Builds the publish dialog for one of the user's add-ons: init keeps the add-on and hands its
 * screenshot path and the two rule lists to the base dialog, and createScreenshotNode layers the
 * picture over a ground image.
 */
#include "appui/mcaddons/MCAddonPublishDialog.h"

#include "appui/community/ProjectPublishDialog.h"
#include "data/mcaddons/MCAddons.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

// In points.
constexpr engine::Size kScreenshot{275, 205};
constexpr engine::Size kPicture{233, 165};

}

bool MCAddonPublishDialog::init(data::MyMCAddon* addon) {
    if (!addon) return false;
    m_pAddon = addon;
    // An add-on without a screenshot passes an empty path, which createScreenshotNode turns into
    // the blank sprite.
    const std::string screenshot = addon->hasScreenshot() ? addon->getScreenshotFile() : std::string();
    return PublishDialog::init(tr("TEXT_MCADDON_PUBLISH_DLG_TITLE"), screenshot, ProjectPublishDialog::addOnDos(),
                               ProjectPublishDialog::donts());
}

engine::Node* MCAddonPublishDialog::createScreenshotNode(std::string_view path) {
    // The add-on's picture stands whole on the thumbnail ground that its cards use.
    const engine::Size box = dpSize(kScreenshot.width, kScreenshot.height);
    engine::Node* node = makeGroup(box);
    engine::Sprite* ground = engine::Sprite::create("controls/item-thumbnail-background-large.png");
    if (!ground) ground = makeSprite("blank.png");
    const engine::Size groundSize = ground->getContentSize();
    // A ground that reports no size stays unscaled, since the scale would divide by zero.
    if (groundSize.width > 0 && groundSize.height > 0) {
        ground->setScaleX(box.width / groundSize.width);
        ground->setScaleY(box.height / groundSize.height);
    }
    node->addChild(place(ground, Anchor::Center, box.center()));

    engine::Sprite* picture = path.empty() ? nullptr : engine::Sprite::create(path);
    // An empty path and a picture that fails to load both end here.
    if (!picture) picture = makeSprite("blank.png");
    scaleToFit(picture, dpSize(kPicture.width, kPicture.height));
    node->addChild(place(picture, Anchor::Center, box.center()), 1);
    return node;
}

}
