/*
 * Wraps the given caption and picture in a blank project item, because the base card is
 * initialised from an item.
 */
#include "appui/projects/cards/MyProjectsCard.h"

#include "data/projects/ProjectItem.h"

namespace appui {

bool CreateProjectCard::init(engine::Size size, std::string_view caption, std::string_view image) {
    const engine::Ref<data::ProjectItem> item = data::ProjectItem::create(data::ProjectItemSpec{});
    item->setCaption(std::string(caption));
    item->setImage(std::string(image));
    return VexlorCreateProjectCard::init(item, size);
}

}
