/*
 * Builds a page of picture tiles, one per actor, in horizontal strips with one strip for each
 * index file that has actors, or a lone label when none has. init turns the project's files into
 * arrays of ready buttons and puts these into strips, but gives the strips no place yet.
 * setContentSize stacks them, writes the footer and has the pictures in view loaded, so the page
 * needs it after init and again whenever its size changes. Each button carries a dictionary that
 * names its actor, and a tap passes it through _assetSelected and _deliver to the chooser.
 */
#include "editor/media/ActorSelectorPanel.h"

#include <algorithm>

#include "data/projects/ProjectActorInfo.h"
#include "data/projects/ProjectItem.h"
#include "editor/media/MediaButtons.h"
#include "editor/media/MediaChooser.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/pictures/ScaledSprite.h"
#include "widgets/text/Ellipsizer.h"

using namespace engine;

namespace editor {

namespace {

constexpr Size kActorTile{150, 150};

}

bool ActorSelectorPanel::init(MediaChooser* chooser, data::ProjectItem* project) {
    if (!chooser || !project || !MediaStripPage::init()) return false;
    m_pChooser = chooser;
    m_pProject = project;
    const float m = dp(1);
    chooser->setTitle(tr("TEXT_SELECT_ACTOR"));
    chooser->setLeftButton(makeMediaBackButton(weakCall(chooser, &MediaChooser::onThemesClicked)));

    m_pActorGroups = collectActorsFromProject();
    size_t count = 0;
    for (Object* group : *m_pActorGroups) count += static_cast<Array*>(group)->count();

    // collectActorsFromProject returns an array without groups when no file has an actor, so this
    // test need not look inside them. The footer stays null on this path, which setContentSize
    // allows for.
    if (m_pActorGroups->count() == 0) {
        m_pEmptyLabel = Label::create(tr("TEXT_SELECT_ACTOR_NO_ACTORS"), fonts::kBold, 30 * m);
        const Size content = m_pScrollView->getContentSize();
        m_pEmptyLabel->setAnchorPoint({0.5f, 0.5f});
        m_pEmptyLabel->setPosition({content.width / 2 - 20 * m, content.height / 2 - 10 * m});
        m_pScrollView->getContainer()->addChild(m_pEmptyLabel);
        return true;
    }

    float widest = 0;
    for (Object* object : *m_pActorGroups) {
        auto* group = static_cast<Array*>(object);
        if (group->count() == 0) continue;
        auto* strip = MediaCategory::create(false, "", 40);
        for (Object* item : *group) strip->addButton(static_cast<MenuItem*>(item));
        _layOutTileStrip(strip, group, kActorTile);
        // The scroll content is as wide as all the strip's tiles together, which is known only
        // once they are laid out. _writeFooter compares the widest strip with the page.
        widest = std::max(widest, strip->getScrollView()->getContentSize().width);
        _addStrip(strip);
    }

    m_iActorCount = static_cast<int>(count);
    m_fWidestStrip = widest;
    m_pFooter = Label::create("", fonts::kBold, 30 * m);
    m_pFooter->setAnchorPoint({0.5f, 0});
    m_pScrollView->getContainer()->addChild(m_pFooter);
    return true;
}

Array* ActorSelectorPanel::collectActorsFromProject() {
    Array* groups = Array::create();
    bool any = false;
    std::vector<std::string> files{m_pProject->getProjectIndexFilePath()};
    for (std::string& level : m_pProject->getLevelIndexFiles()) files.push_back(std::move(level));
    for (const std::string& file : files) {
        Array* group = _collectActorsFromIndexFile(file);
        any = any || group->count() > 0;
        groups->addObject(group);
    }
    // Empty groups stay in the list as long as one group has actors, which is why init has to skip
    // them.
    return any ? groups : Array::create();
}

Array* ActorSelectorPanel::_collectActorsFromIndexFile(const std::string& path) {
    const float m = dp(1);
    Array* group = Array::create();
    for (const Ref<data::ProjectActorInfo>& actor : data::ProjectActorInfoCreator(path).createProjectActorInfo()) {
        MenuItem* button = nullptr;
        // An actor with a texture of its own gets a plain Sprite, scaled by m. The button's size
        // has to be multiplied to match: a 100 x 80 picture at m = 2 needs a 200 x 160 button.
        // _layOutTileStrip resizes only ScaledSprites, so this size is the one that stays.
        if (Texture* picture = actor->getTexture()) {
            Sprite* look = Sprite::createWithTexture(picture);
            if (!look) continue;
            look->setScale(m);
            auto* zooming = SpriteButton::create(look);
            zooming->setContentSize(look->getContentSize() * m);
            look->setPosition((look->getContentSize() * m).center());
            look->setAnchorPoint({0.5f, 0.5f});
            button = zooming;
        } else {
            auto* look = ScaledSprite::create(m_pProject->getPathForImage(actor->getImg()), true);
            auto* tile = SpriteButton::create(look, nullptr, false);
            tile->setContentSize(look->getContentSize());
            button = tile;
        }
        // The dictionary rides on the button as its user object and _deliver reads it back, so the
        // tap handler needs no index into the groups.
        Dictionary* asset = Dictionary::create();
        asset->setObject("type", String::create(std::string("project")));
        asset->setObject("projectDir", String::create(m_pProject->getDirWithOrWithoutSlash()));
        asset->setObject("indexFile", String::create(path));
        asset->setObject("label", String::create(actor->getLabel()));
        button->setUserObject(asset);
        button->setCallback(weakCall(this, &ActorSelectorPanel::_assetSelected));
        group->addObject(button);
    }
    return group;
}

void ActorSelectorPanel::setContentSize(Size size) {
    Layer::setContentSize(size);
    // A size can arrive before init has made the scroll view; then only the layer itself is
    // resized.
    if (!m_pScrollView) return;
    const float m = dp(1);
    m_pScrollView->setViewSize({size.width, size.height - 5 * m});
    float total = 0;
    for (MediaCategory* strip : m_vStrips) {
        strip->setCategorySize({size.width, strip->getContentSize().height});
        total += strip->getContentSize().height;
    }
    // The text goes in before the height is measured, because both the total and the footer's
    // position use that height.
    if (m_pFooter) _writeFooter(size.width);
    const float footer = m_pFooter ? heightOf(m_pFooter) : 0;
    if (m_pFooter) total += 48 * m + (48 * m + footer);
    // With m = 1, a page 600 high, two strips of 200 and a footer of 30, total is 400 + 48 + 48 +
    // 30 = 526, so height is 600. The strips then stand at 400 and 200, and the footer at 200 - 48
    // - 30 = 122.
    const float height = std::max(total, size.height);
    m_pScrollView->setContentSize({size.width, height});
    m_pScrollView->setContentOffset(m_pScrollView->minContainerOffset(), false);
    float bottom = height;
    for (MediaCategory* strip : m_vStrips) {
        bottom -= strip->getContentSize().height;
        strip->setPosition({0, bottom});
    }
    if (m_pFooter) m_pFooter->setPosition({size.width / 2, bottom - 48 * m - footer});
    if (m_pEmptyLabel) m_pEmptyLabel->setPosition({size.width / 2 - 20 * m, height / 2 - 10 * m});
    // Comes last, since the pictures to load are picked by the offset and the strip positions set
    // above.
    scrollViewDidScroll(m_pScrollView);
}

void ActorSelectorPanel::_writeFooter(float width) {
    // The text depends on the width, which is known only once the chooser lays the page out.
    const std::string name = Ellipsizer::ellipsize(m_pProject->getName(), m_pFooter, width / 2 - dp(40));
    std::string_view key = "TEXT_SELECT_ACTOR_ONE_ACTOR_FORMAT";
    // The width is tested first, so a strip at least as wide as the page picks the scroll text
    // even for a single actor.
    if (m_fWidestStrip >= width) {
        key = "TEXT_SELECT_ACTOR_NACTORS_SCROLL_FORMAT";
    } else if (m_iActorCount > 1) {
        key = "TEXT_SELECT_ACTOR_NACTORS_FORMAT";
    }
    m_pFooter->setString(tr(key, name, m_iActorCount));
}

void ActorSelectorPanel::_deliver(MenuItem* item) {
    m_pChooser->selectAsset(dynamic_cast<Dictionary*>(item->getUserObject()));
}

}
