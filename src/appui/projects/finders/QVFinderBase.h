#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/MenuItem.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/scroll/ScrollViewWithMenuV2.h"

namespace data {
class ProjectCategory;
}

namespace appui {

/// The home edition's grids of category tiles, read from a flat category file. The base scrolls, reads the file and
/// keeps the scroll position; each screen names its file and lays out its own tiles.
class QVFinderBase : public VexlorLayer {
public:
    using Categories = std::vector<engine::Ref<data::ProjectCategory>>;

    using VexlorLayer::init;
    /// `state` may be null.
    bool init(BackStackState* state);

    void onSaveInstanceState(BackStackState& state) override;
    void keyMenuClicked() override {}

    /// Builds the tiles afresh from the file.
    void refreshListBase();
    std::string getCategoryFileAbsolutePath() const;
    float getScrollState() const;
    /// The category `id` of a flat category file, read as it is named in every language; null when there is none.
    static data::ProjectCategory* createProjectCategory(std::string_view id, std::string_view file);

    ScrollViewWithMenuV2* getScrollView() const { return m_pScroll; }
    const std::vector<engine::MenuItem*>& getTiles() const { return m_vTiles; }

protected:
    /// The flat category file of the screen.
    virtual std::string getCategoryFilename() const = 0;
    /// Lays out the tiles of `categories` for a view `width` wide, and answers the content's height.
    virtual float refreshList(const Categories& categories, float width) = 0;

    /// A tile that starts an empty project, with the layer's menu item `tag`.
    engine::MenuItem* addBlankTile(bool small, std::string_view titleKey, std::string_view image,
                                   std::string_view infoKey, int tag);
    /// A tile for `category`, which calls `onTap` when tapped.
    engine::MenuItem* addItem(data::ProjectCategory* category, bool small, engine::MenuItem::Handler onTap);
    /// The category of a tapped tile, or null.
    static data::ProjectCategory* categoryOf(const engine::MenuItem* sender);

private:
    engine::MenuItem* _addTile(engine::Node* tile, engine::MenuItem::Handler onTap, int tag);

    ScrollViewWithMenuV2* m_pScroll = nullptr;
    std::vector<engine::MenuItem*> m_vTiles;
};

}
