#pragma once

#include "widgets/cards/VexlorCard.h"

namespace data {
class ProjectItem;
}

namespace appui {

class QVMyProjectSelector;

/// The first cell of the user's projects: a tile that starts a new project. It shows the caption and picture of the
/// item that the list puts in for it.
class MyProjectsCreateCard : public VexlorCard {
public:
    static MyProjectsCreateCard* create(data::ProjectItem* item, engine::Size cellSize) {
        return engine::create<MyProjectsCreateCard>(item, cellSize);
    }
    using VexlorCard::init;
    bool init(data::ProjectItem* item, engine::Size cellSize);

    void setListener(QVMyProjectSelector* listener) { m_pListener = listener; }
    using Node::update;
    void update(data::ProjectItem* item);
    void tableCellTouched() override;

private:
    QVMyProjectSelector* m_pListener = nullptr;
};

}
