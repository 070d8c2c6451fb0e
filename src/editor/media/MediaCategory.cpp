/*
 * Provides horizontally scrolling strips of buttons and the page that stacks them in a vertical
 * list. The inner scroll views and menus do not listen for touches; the page passes each touch on
 * to its list and strips, and a strip passes it on to its scroll view and menu. Movement decides
 * whether list or strips follow the finger, and whether lifting it counts as a tap. Scrolling also
 * drives loading: the list refreshes the strips in view, and each of these has its visible
 * pictures loaded.
 */
#include "editor/media/MediaCategory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Containers.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Menu.h"
#include "widgets/layout/Layout.h"
#include "widgets/pictures/ScaledSprite.h"
#include "widgets/scroll/TapSlop.h"

using namespace engine;

namespace editor {

namespace {

constexpr int kPagePriority = -138;

float slop() {
    return dp(appui::kTapSlop);
}

// Null for an item without a normal image of type ScaledSprite; callers then leave the item's size
// alone or skip its loading.
ScaledSprite* tileImage(const Object* object) {
    const auto* item = dynamic_cast<const MenuItemSprite*>(object);
    return item ? dynamic_cast<ScaledSprite*>(item->getNormalImage()) : nullptr;
}

}

// The strip

bool MediaCategory::init(bool noHighlight, std::string_view name, int fontSize) {
    if (!Layer::init()) return false;
    m_sName = name;
    setAnchorPoint({0, 0});
    if (!noHighlight) {
        m_pHighlight = Sprite::create("ide/actor-bg-hilight.png");
        if (m_pHighlight) addChild(place(m_pHighlight, {0, 0}, {0, 0}));
    }
    if (!name.empty()) {
        m_pLabel = Label::create(name, fonts::kBold, dp(fontSize));
        m_pLabel->setAnchorPoint({0, 0});
        addChild(m_pLabel);
    }
    m_pScrollView = ScrollView::create({100, 100});
    m_pScrollView->setDirection(ScrollDirection::Horizontal);
    // Scroll view and menu stay deaf because the strip forwards touches itself, which lets it
    // cancel a press that turned into a swipe.
    m_pScrollView->setTouchEnabled(false);
    m_pScrollView->setAnchorPoint({0, 0});
    m_pScrollView->setPosition({0, 0});
    addChild(m_pScrollView);
    m_pMenu = Menu::create();
    m_pMenu->setTouchEnabled(false);
    m_pMenu->setAnchorPoint({0, 0});
    m_pMenu->setPosition({0, 0});
    m_pScrollView->getContainer()->addChild(m_pMenu);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void MediaCategory::addButton(MenuItem* item) {
    m_pMenu->addChild(item);
}

void MediaCategory::removeAllButtons() {
    m_pMenu->removeAllChildrenWithCleanup(true);
}

size_t MediaCategory::getCount() const {
    // Counts every menu child, so a strip of 3 sounds with their toggles reports 6.
    return m_pMenu->getChildren().size();
}

void MediaCategory::setMenuContentSize(Size size) {
    m_pScrollView->setContentSize(size);
}

void MediaCategory::setCategorySize(Size size) {
    setContentSize(size);
    if (m_pHighlight) {
        const float width = m_pHighlight->getContentSize().width;
        // Stretches the highlight over the strip: a picture 200 wide in a strip of 800 gets a
        // scale of 4. The test avoids dividing by zero.
        if (width > 0) m_pHighlight->setScaleX(size.width / width);
    }
    m_pScrollView->setViewSize(size);
}

void MediaCategory::setDelegate(ScrollViewDelegate* delegate, Array* items) {
    m_pScrollView->setDelegate(delegate);
    // The items travel with the scroll view, so one delegate can serve many strips and still know
    // whose pictures to load.
    m_pScrollView->setUserObject(items);
}

void MediaCategory::refresh() {
    if (ScrollViewDelegate* delegate = m_pScrollView->getDelegate()) delegate->scrollViewDidScroll(m_pScrollView);
}

bool MediaCategory::onTouchBegan(const Touch& touch) {
    m_touchDown = touch.getLocation();
    m_bMoved = false;
    // Both are offered the touch, since it may become a swipe or a tap. The flags make sure that
    // later events reach only those that accepted it.
    m_bScrollTook = m_pScrollView->onTouchBegan(touch);
    m_bMenuTook = m_pMenu->onTouchBegan(touch);
    return m_bScrollTook || m_bMenuTook;
}

void MediaCategory::onTouchMoved(const Touch& touch) {
    if (!appui::staysATap(m_touchDown, touch.getLocation())) m_bMoved = true;
    if (m_bScrollTook) m_pScrollView->onTouchMoved(touch);
    if (m_bMenuTook) m_pMenu->onTouchMoved(touch);
}

void MediaCategory::onTouchEnded(const Touch& touch) {
    if (m_bScrollTook) m_pScrollView->onTouchEnded(touch);
    if (m_bMenuTook) {
        if (m_bMoved) {
            // A finger that has moved too far must not press the button it started on.
            m_pMenu->onTouchCancelled(&touch);
        } else {
            m_pMenu->onTouchEnded(touch);
        }
    }
    m_bScrollTook = m_bMenuTook = false;
}

void MediaCategory::onTouchCancelled(const Touch* touch) {
    // The page also cancels a strip when a swipe ends normally; the scroll view then first gets
    // the regular end of the touch.
    if (m_bScrollTook && touch) m_pScrollView->onTouchEnded(*touch);
    if (m_bMenuTook) m_pMenu->onTouchCancelled(touch);
    m_pScrollView->onTouchCancelled(touch);
    m_bScrollTook = m_bMenuTook = false;
}

// The page

bool MediaStripPage::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kPagePriority);
    setTouchEnabled(true);
    // Frees textures no longer in use before this page asks for its own pictures.
    TextureCache::sharedInstance()->removeUnusedTextures();
    m_pScrollView = ScrollView::create({100, 100});
    m_pScrollView->setDirection(ScrollDirection::Vertical);
    m_pScrollView->setTouchEnabled(false);
    m_pScrollView->setAnchorPoint({0, 0});
    m_pScrollView->setPosition({0, 0});
    m_pScrollView->setDelegate(this);
    addChild(m_pScrollView);
    return true;
}

void MediaStripPage::_addStrip(MediaCategory* strip) {
    m_vStrips.push_back(strip);
    m_pScrollView->getContainer()->addChild(strip);
}

void MediaStripPage::_layOutTileStrip(MediaCategory* strip, Array* items, Size tile) {
    float x = 0;
    float tallest = 0;
    for (Object* object : *items) {
        auto* item = dynamic_cast<MenuItem*>(object);
        if (!item) continue;
        // With dp(1) = 1, a tile of 150 x 150 becomes 149.5 each way; three of them have centres
        // at x = 74.75, 224.25 and 373.75, a content width of 448.5 and a strip height of 199.5.
        // Items without a ScaledSprite keep their own size.
        if (ScaledSprite* image = tileImage(item)) {
            image->setPadding(dp(10));
            image->setContentSize({dp(10 + 0.93 * tile.width), dp(10 + 0.93 * tile.height)});
            item->setContentSize(image->getContentSize());
        }
        const Size size = item->getContentSize();
        item->setPosition({x + size.width / 2, dp(20) + size.height / 2});
        x += size.width;
        tallest = std::max(tallest, size.height);
    }
    const float height = dp(50) + tallest;
    strip->setMenuContentSize({x, height});
    strip->setCategorySize({100, height});
    strip->setDelegate(this, items);
}

void MediaStripPage::_assetSelected(MenuItem* item) {
    // The first tap wins, so a quick second one cannot hand the chooser another asset.
    if (m_bSelected) return;
    m_bSelected = true;
    _deliver(item);
}

bool MediaStripPage::onTouchBegan(const Touch& touch) {
    // Further fingers are claimed but otherwise ignored, so they cannot disturb the first one's
    // swipe.
    if (touch.getId() != 0) return true;
    m_touchDown = touch.getLocation();
    m_bHorizontalPossible = m_bVerticalPossible = true;
    m_bMoved = false;
    m_pScrollView->onTouchBegan(touch);
    for (MediaCategory* strip : m_vStrips) strip->onTouchBegan(touch);
    return true;
}

void MediaStripPage::onTouchMoved(const Touch& touch) {
    if (touch.getId() != 0) return;
    const Point location = touch.getLocation();
    const float dx = std::abs(location.x - m_touchDown.x);
    const float dy = std::abs(location.y - m_touchDown.y);
    const float d = slop();
    const auto toStrips = [&] {
        m_bVerticalPossible = false;
        m_bMoved = true;
        for (MediaCategory* strip : m_vStrips) strip->onTouchMoved(touch);
    };
    const auto toList = [&] {
        m_bHorizontalPossible = false;
        m_bMoved = true;
        m_pScrollView->onTouchMoved(touch);
    };
    // With d = 10, a move of dx 15, dy 4 goes to the strips, and a later dx 15, dy 40 still does,
    // as vertical has been ruled out. A move of dx 4, dy 15 goes to the list. While neither
    // direction stands out, both follow the finger.
    if ((!m_bVerticalPossible && m_bHorizontalPossible) || (dx > d && dy < d)) {
        toStrips();
    } else if ((m_bVerticalPossible && !m_bHorizontalPossible) || (dx < d && dy > d)) {
        toList();
    } else {
        m_pScrollView->onTouchMoved(touch);
        for (MediaCategory* strip : m_vStrips) strip->onTouchMoved(touch);
    }
}

void MediaStripPage::onTouchEnded(const Touch& touch) {
    if (touch.getId() != 0) return;
    // Ending a tap can run a button's callback and so reach the chooser. The reference keeps the
    // page alive until the loop is done, and the copy keeps the loop valid if m_vStrips changes.
    const Ref<MediaStripPage> self = this;
    m_pScrollView->onTouchEnded(touch);
    const std::vector<MediaCategory*> strips = m_vStrips;
    for (MediaCategory* strip : strips) {
        // After a diagonal move this flag may still be false; the strip's own flag then keeps the
        // button from being pressed.
        if (m_bMoved) {
            strip->onTouchCancelled(&touch);
        } else {
            strip->onTouchEnded(touch);
        }
    }
}

void MediaStripPage::onTouchCancelled(const Touch* touch) {
    Layer::onTouchCancelled(touch);
    m_pScrollView->onTouchCancelled(touch);
    for (MediaCategory* strip : m_vStrips) strip->onTouchCancelled(touch);
}

void MediaStripPage::scrollViewDidScroll(ScrollView* view) {
    const Point offset = view->getContentOffset();
    const Size viewSize = view->getViewSize();
    if (view == m_pScrollView) {
        for (MediaCategory* strip : m_vStrips) {
            const Rect box = strip->getBoundingBox();
            const float y = box.origin.y + offset.y;
            // With a view 500 high, a strip at 600 and 200 high is in view at offset -300 (y =
            // 300) but not at -50 (y = 550). Its refresh comes back to this method with the
            // strip's own scroll view.
            if (viewSize.height > y && y + box.size.height > 0) strip->refresh();
        }
        return;
    }
    const auto* items = dynamic_cast<const Array*>(view->getUserObject());
    if (!items) return;
    for (Object* object : *items) {
        ScaledSprite* image = tileImage(object);
        if (!image) continue;
        const Rect box = static_cast<const MenuItem*>(object)->getBoundingBox();
        const float x = box.origin.x + offset.x;
        // Runs on every scroll step, so load() is called again and again for a picture that stays
        // in view.
        if (viewSize.width > x && x + box.size.width > 0) image->load();
    }
}

}
