#pragma once

#include "engine/ui/MenuItem.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/scroll/ScrollViewWithMenuV2.h"

namespace data {
class ProjectCategory;
class ProjectItem;
}

namespace appui {

/// The create screen: a scrolling grid of tiles over a picture. The blank tiles start a new project; one tile for each
/// category of the screen's category file opens that category's templates.
class FinderBase : public VexlorLayer {
public:
    static constexpr const char* kBackground = "common/create-bg.png";
    static constexpr const char* kTreeFile = "explore.json";

    using VexlorLayer::init;
    bool init(BackStackState* state);

    std::string getTitle() const override { return tr("TEXT_FINDER_TITLE"); }
    void keyMenuClicked() override {}
    void onSaveInstanceState(BackStackState& state) override;
    bool onMenuItemSelected(int id) override;

    /// Builds all tiles afresh from the category file.
    void refreshList(bool keepScrollPosition);
    void refreshAndRetainScroll() { refreshList(true); }
    float getScrollState() const;
    /// Appends one category tile, which calls `onTap` when tapped.
    void addItem(std::string_view name, std::string_view image, engine::MenuItem::Handler onTap,
                 data::ProjectCategory* category);

    /// The category `id` of the current language's "explore.json", with its name as written; null when there is none.
    static data::ProjectCategory* createProjectCategory(std::string_view id);

    ScrollViewWithMenuV2* getScrollView() const { return m_pScroll; }
    /// The blank tiles first, then the categories, in the order shown.
    const std::vector<engine::MenuItem*>& getTiles() const { return m_vTiles; }

protected:
    /// The category file whose categories the screen lists.
    virtual std::string getFinderResourceFile() const = 0;
    /// Opens the category of the tapped tile.
    virtual void showSamples(engine::MenuItem* sender);
    /// The category of a tapped tile, or null.
    static data::ProjectCategory* categoryOf(const engine::MenuItem* sender);

private:
    void _addBlankTile(std::string_view titleKey, std::string_view image, std::string_view infoKey, int tag);
    void _layOutTiles();

    ScrollViewWithMenuV2* m_pScroll = nullptr;
    std::vector<engine::MenuItem*> m_vTiles;
    engine::Ref<data::ProjectItem> m_pProjectHandle;
};

}
