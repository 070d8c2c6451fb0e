#pragma once

#include <string_view>

#include "appui/projects/finders/FinderTileStyle.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace data {
class ProjectCategory;
class ProjectItem;
}

namespace appui {

/// A finder's tile for one category: its picture, its name below, and a smaller line of info when it has one.
class FinderNode : public engine::Node {
public:
    static FinderNode* create(data::ProjectItem* project, engine::Size size, std::string_view name,
                              std::string_view image, data::ProjectCategory* category) {
        return engine::create<FinderNode>(project, size, name, image, category, FinderTileStyle::kBig);
    }
    using Node::init;
    bool init(data::ProjectItem* project, engine::Size size, std::string_view name, std::string_view image,
              data::ProjectCategory* category, const FinderTileStyle& style);

    void setSize(engine::Size size);
    data::ProjectCategory* getProjectCategory() const { return m_pCategory; }
    data::ProjectItem* getProject() const { return m_pProject; }
    void setLabel(std::string_view text);
    bool isEnabled() const { return m_bEnabled; }
    /// A spinner over the picture, for as long as the tile lives.
    void showSyncing();

private:
    engine::Ref<data::ProjectItem> m_pProject;
    engine::Sprite* m_pImage = nullptr;
    engine::Label* m_pName = nullptr;
    engine::Label* m_pInfo = nullptr;
    engine::Ref<data::ProjectCategory> m_pCategory;
    const FinderTileStyle* m_pStyle = &FinderTileStyle::kBig;
    bool m_bEnabled = true;
};

/// The smaller category tile of the home-edition finder's first row.
class QVSmallFinderCard : public FinderNode {
public:
    static QVSmallFinderCard* create(data::ProjectItem* project, engine::Size size, std::string_view name,
                                     std::string_view image, data::ProjectCategory* category) {
        return engine::create<QVSmallFinderCard>(project, size, name, image, category, FinderTileStyle::kSmall);
    }
};

}
