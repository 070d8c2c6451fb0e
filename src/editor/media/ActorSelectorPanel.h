#pragma once

#include <string>

#include "editor/media/MediaCategory.h"
#include "engine/core/Containers.h"

namespace data {
class ProjectItem;
}

namespace engine {
class Label;
}

namespace editor {

class MediaChooser;

/// The actors of one of the user's published projects, a strip for the project and one for each level. A tap hands
/// the chooser the project folder, the document and the actor's label.
class ActorSelectorPanel : public MediaStripPage {
public:
    static ActorSelectorPanel* create(MediaChooser* chooser, data::ProjectItem* project) {
        return engine::create<ActorSelectorPanel>(chooser, project);
    }
    using MediaStripPage::init;
    bool init(MediaChooser* chooser, data::ProjectItem* project);

    void setContentSize(engine::Size size) override;
    std::string logId() const override { return "actorselectorpanel"; }

    /// The project's own document first, then each level's; none at all when every one is empty.
    engine::Array* collectActorsFromProject();
    engine::Array* getActorGroups() const { return m_pActorGroups; }
    engine::Label* getFooter() const { return m_pFooter; }
    engine::Label* getEmptyLabel() const { return m_pEmptyLabel; }

protected:
    void _deliver(engine::MenuItem* item) override;

private:
    engine::Array* _collectActorsFromIndexFile(const std::string& path);
    void _writeFooter(float width);

    MediaChooser* m_pChooser = nullptr;
    engine::Ref<data::ProjectItem> m_pProject;
    engine::Ref<engine::Array> m_pActorGroups;
    engine::Label* m_pFooter = nullptr;
    engine::Label* m_pEmptyLabel = nullptr;
    int m_iActorCount = 0;
    float m_fWidestStrip = 0;
};

}
