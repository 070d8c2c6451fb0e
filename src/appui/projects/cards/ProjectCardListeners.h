#pragma once

// Whom the project cards tell of a tap. A card holds its listener without owning it; null means no one is told.

namespace data {
class ProjectItem;
}

namespace appui {

class VexlorTemplateProjectCardListener {
public:
    virtual void onCardTouched(data::ProjectItem* project) = 0;

protected:
    ~VexlorTemplateProjectCardListener() = default;
};

class VexlorSelectableProjectCardListener {
public:
    virtual void onCardTouched(data::ProjectItem* project) = 0;

protected:
    ~VexlorSelectableProjectCardListener() = default;
};

class VexlorCreateProjectCardListener {
public:
    /// The project is always null: the create card stands for one that does not exist yet.
    virtual void onCreateProjectCardTouched(data::ProjectItem* project) = 0;

protected:
    ~VexlorCreateProjectCardListener() = default;
};

}
