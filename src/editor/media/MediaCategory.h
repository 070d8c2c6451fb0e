#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"
#include "widgets/mixins/VexlorTrackedLayer.h"

namespace engine {
class Array;
class Label;
class Menu;
class MenuItem;
class Sprite;
}

namespace editor {

/// One horizontal strip of item buttons in a media page. It takes only the touches that its page passes on: a drag
/// scrolls it, and only a tap presses an item.
class MediaCategory : public engine::Layer {
public:
    static MediaCategory* create(bool noHighlight, std::string_view name, int fontSize) {
        return engine::create<MediaCategory>(noHighlight, name, fontSize);
    }
    using Layer::init;
    bool init(bool noHighlight, std::string_view name, int fontSize);

    void addButton(engine::MenuItem* item);
    void removeAllButtons();
    size_t getCount() const;
    const std::string& getName() const { return m_sName; }
    /// Kept but not placed.
    engine::Label* getLabel() const { return m_pLabel; }
    engine::Menu* getMenu() const { return m_pMenu; }
    engine::ScrollView* getScrollView() const { return m_pScrollView; }

    void setMenuContentSize(engine::Size size);
    void setCategorySize(engine::Size size);
    /// `items` is what the delegate reads back from the scroll view.
    void setDelegate(engine::ScrollViewDelegate* delegate, engine::Array* items);
    void refresh();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

private:
    std::string m_sName;
    engine::Sprite* m_pHighlight = nullptr;
    engine::Label* m_pLabel = nullptr;
    engine::ScrollView* m_pScrollView = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::Point m_touchDown;
    bool m_bMoved = false;
    bool m_bScrollTook = false;
    bool m_bMenuTook = false;
};

/// What the theme's assets page and a project's actor page share: a vertical list of strips, a drag that decides
/// between the list and a strip, tiles that load when they come into view, and one pick in a page's life.
class MediaStripPage : public VexlorTrackedLayer, public engine::ScrollViewDelegate {
public:
    using Layer::init;
    bool init() override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}

    engine::ScrollView* getScrollView() const { return m_pScrollView; }
    const std::vector<MediaCategory*>& getStrips() const { return m_vStrips; }

protected:
    /// Lays out a strip of picture tiles of `tile` points.
    void _layOutTileStrip(MediaCategory* strip, engine::Array* items, engine::Size tile);
    void _addStrip(MediaCategory* strip);
    /// The items' callback: the first pick of the page goes to the chooser.
    virtual void _deliver(engine::MenuItem* item) = 0;
    void _assetSelected(engine::MenuItem* item);

    engine::ScrollView* m_pScrollView = nullptr;
    std::vector<MediaCategory*> m_vStrips;

private:
    engine::Point m_touchDown;
    bool m_bHorizontalPossible = false;
    bool m_bVerticalPossible = false;
    bool m_bMoved = false;
    bool m_bSelected = false;
};

}
