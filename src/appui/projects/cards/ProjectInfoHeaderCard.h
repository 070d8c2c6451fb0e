#pragma once

#include "engine/core/Ref.h"
#include "widgets/buttons/SpriteButton.h"

namespace data {
class ProjectItem;
}
namespace engine {
class NineSlice;
}

namespace appui {

/// The pressable picture of a project at the top of its details: the screenshot in a frame, with a badge when the
/// project is no remix. Its header sets the target, and tells it when the screenshot has arrived.
class ProjectInfoHeaderCard : public SpriteButton {
public:
    static constexpr int kSpinnerTag = 99;

    static ProjectInfoHeaderCard* create(data::ProjectItem* project) {
        return engine::create<ProjectInfoHeaderCard>(project);
    }
    using SpriteButton::init;
    /// False for a null project.
    bool init(data::ProjectItem* project);

    void initScreenshot();
    void updateScreenshot();

    data::ProjectItem* getProject() const { return m_pProject; }
    engine::Node* getBadge() const { return m_pBadge; }
    engine::Node* getScreenshot() const { return m_pScreenshot; }

private:
    engine::Ref<engine::NineSlice> m_pFrame;
    engine::Ref<engine::Node> m_pScreenshot;
    engine::Ref<engine::Node> m_pBadge;
    engine::Ref<data::ProjectItem> m_pProject;
};

}
