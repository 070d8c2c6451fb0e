/*
 * Declares a card that holds its project by reference count and its child nodes by plain pointers
 * into the node tree. update replaces those children, so pointers to them must not be kept across
 * it.
 */
#pragma once

#include "appui/projects/cards/ProjectCardListeners.h"
#include "engine/core/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "widgets/cards/VexlorCard.h"

namespace data {
class ProjectItem;
}

namespace appui {

/// A project to pick, in the chooser of the media editors: its screenshot and its name. A tap hands it over.
class VexlorSelectableProjectCard : public VexlorCard {
public:
    static VexlorSelectableProjectCard* create(data::ProjectItem* project, engine::Size cellSize) {
        return engine::create<VexlorSelectableProjectCard>(project, cellSize);
    }
    using VexlorCard::init;
    bool init(data::ProjectItem* project, engine::Size cellSize);

    void setListener(VexlorSelectableProjectCardListener* listener) { m_pListener = listener; }
    using Node::update;
    void update(data::ProjectItem* project);
    void tableCellTouched() override;
    void initScreenshot();
    void setSize(engine::Size size);

    // Null when the card was given a null project.
    data::ProjectItem* getProject() const { return m_pProject; }

private:
    engine::Ref<data::ProjectItem> m_pProject;
    engine::NineSlice* m_pFrame = nullptr;
    engine::Node* m_pScreenshot = nullptr;
    engine::Label* m_pName = nullptr;
    // Not owned. It must outlive the card or be reset to null, which turns taps off.
    VexlorSelectableProjectCardListener* m_pListener = nullptr;
    engine::Size m_cardSize;
};

}
