#pragma once

// Whom a card of the user's own projects tells of taps and of the operations picked on it.

namespace data {
class ProjectItem;
}

namespace appui {

class VexlorMyProjectCard;

/// What a button of a project or add-on card stands for. A button's tag is its code; 5 is not used.
enum class ProjectOpType {
    Edit = 0,
    Duplicate = 1,
    Delete = 2,
    Rename = 3,
    Sync = 4,
    Publish = 6,
    Unpublish = 7,
    Like = 8,
    Report = 9,
    FeatureUser = 10,
    ShowPublisher = 11,
    Claim = 12,
    Install = 13,  ///< an add-on into Minecraft
    RemixTree = 14,
};

class VexlorMyProjectCardListener {
public:
    virtual void onCardTouched(data::ProjectItem* project) = 0;
    virtual void onCardMenuItemSelected(VexlorMyProjectCard* card, ProjectOpType operation) = 0;

protected:
    ~VexlorMyProjectCardListener() = default;
};

}
