#pragma once

#include "appui/community/PublishDialog.h"
#include "engine/core/Ref.h"

namespace data {
class ProjectItem;
}

namespace appui {

/// The publish dialog for one of the user's projects. Publishing drops the project's tutorial and notes first, as
/// the community shows neither.
class ProjectPublishDialog : public PublishDialog {
public:
    /// The title follows the kind of project; `name` is not shown.
    static ProjectPublishDialog* create(std::string_view name, data::ProjectItem* project) {
        return engine::create<ProjectPublishDialog>(name, project);
    }
    using PublishDialog::init;
    bool init(std::string_view name, data::ProjectItem* project);

    /// The dos and don'ts for a project; a Minecraft mod has no "engaging" rule.
    static Rules dosFor(bool minecraftMod);
    /// The dos for an add-on: neither the code nor the "engaging" rule, as an add-on is not a game of its own.
    static Rules addOnDos();
    static Rules donts();

    engine::Node* createScreenshotNode(std::string_view path) override;
    void submit(engine::Node* sender) override;

    data::ProjectItem* getProject() const { return m_pProject; }

private:
    engine::Ref<data::ProjectItem> m_pProject;
};

}
