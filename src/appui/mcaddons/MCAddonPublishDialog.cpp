#include "appui/mcaddons/MCAddonPublishDialog.h"

#include "appui/community/ProjectPublishDialog.h"
#include "data/mcaddons/MCAddons.h"
#include "widgets/layout/Layout.h"

namespace appui {

namespace {

constexpr engine::Size kScreenshot{275, 205};  // points

}

bool MCAddonPublishDialog::init(data::MyMCAddon* addon) {
    if (!addon) return false;
    m_pAddon = addon;
    const std::string screenshot = addon->hasScreenshot() ? addon->getScreenshotFile() : std::string();
    // An add-on is Minecraft content, like a mod: it need not be a game of its own.
    return PublishDialog::init(tr("TEXT_MCADDON_PUBLISH_DLG_TITLE"), screenshot, ProjectPublishDialog::dosFor(true),
                               ProjectPublishDialog::donts());
}

engine::Node* MCAddonPublishDialog::createScreenshotNode(std::string_view path) {
    engine::Node* node = PublishDialog::createScreenshotNode(path.empty() ? "projects/no-screenshot.png" : path);
    node->setContentSize(dpSize(kScreenshot.width, kScreenshot.height));
    return node;
}

}
