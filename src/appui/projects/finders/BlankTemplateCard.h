#pragma once

#include <string_view>

#include "appui/projects/finders/FinderTileStyle.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace appui {

/// A finder's tile that starts an empty project: its picture, a title below and a line of info when given.
class BlankTemplateCard : public engine::Node {
public:
    /// `info` is a text to show as it is, and may be empty.
    static BlankTemplateCard* create(engine::Size size, std::string_view title, std::string_view image,
                                     std::string_view info = {}) {
        return engine::create<BlankTemplateCard>(size, title, image, info, FinderTileStyle::kBigBlank);
    }
    using Node::init;
    bool init(engine::Size size, std::string_view title, std::string_view image, std::string_view info,
              const FinderTileStyle& style);

    void setSize(engine::Size size);

private:
    engine::Sprite* m_pImage = nullptr;
    engine::Label* m_pTitle = nullptr;
    engine::Label* m_pInfo = nullptr;
    const FinderTileStyle* m_pStyle = &FinderTileStyle::kBigBlank;
};

/// The smaller blank tile of the home-edition finder's first row.
class QVSmallBlankTemplateCard : public BlankTemplateCard {
public:
    static QVSmallBlankTemplateCard* create(engine::Size size, std::string_view title, std::string_view image,
                                            std::string_view info = {}) {
        return engine::create<QVSmallBlankTemplateCard>(size, title, image, info, FinderTileStyle::kSmallBlank);
    }
};

}
