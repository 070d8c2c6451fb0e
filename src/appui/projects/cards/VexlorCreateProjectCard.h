#pragma once

#include "appui/projects/cards/ProjectCardListeners.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "widgets/cards/VexlorCard.h"

namespace data {
class ProjectItem;
}

namespace appui {

/// Stands for a new project in a list: a picture and a caption, both from the item that the list put in for it, with
/// defaults. A tap asks the listener to start one.
class VexlorCreateProjectCard : public VexlorCard {
public:
    static constexpr const char* kDefaultImage = "projects/qv-stack-create.png";
    static constexpr const char* kDefaultCaptionKey = "TEXT_PROJECTS_CREATE";

    /// `item` may be null: the card then shows its defaults.
    static VexlorCreateProjectCard* create(data::ProjectItem* item, engine::Size cellSize) {
        return engine::create<VexlorCreateProjectCard>(item, cellSize);
    }
    using VexlorCard::init;
    bool init(data::ProjectItem* item, engine::Size cellSize);

    void setListener(VexlorCreateProjectCardListener* listener) { m_pListener = listener; }
    using Node::update;
    void update(data::ProjectItem* item);
    void tableCellTouched() override;
    void setSize(engine::Size size);

private:
    engine::NineSlice* m_pFrame = nullptr;
    engine::Node* m_pPicture = nullptr;
    engine::Label* m_pCaption = nullptr;
    VexlorCreateProjectCardListener* m_pListener = nullptr;
    engine::Size m_cardSize;
};

}
