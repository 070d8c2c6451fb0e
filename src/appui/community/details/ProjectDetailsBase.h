#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "widgets/screen/VexlorLayer.h"

namespace data {
class ProjectItem;
}

namespace appui {

/// What the details screens of community projects share: the dimmed screenshot behind everything, the caption,
/// and the report, play and like actions.
class ProjectDetailsBase : public VexlorLayer {
public:
    enum MenuIds { kReport = 1301, kPlay = 1302, kLike = 1303, kRemix = 1304, kRemixCount = 1305 };
    static constexpr int kBackdropTag = 13;

    ~ProjectDetailsBase() override;
    using VexlorLayer::init;
    /// `project` may be null.
    bool init(data::ProjectItem* project);

    virtual std::string getCaption() const { return m_sCaption; }
    virtual bool shouldShowScreenshot() const { return true; }
    virtual void onLike() {}

    data::ProjectItem* getProject() const { return m_pProject; }
    virtual void layout();

    void onReport();
    void onPlay();
    void onExplore();

    void onEnter() override;
    bool onMenuItemSelected(int id) override;

protected:
    /// An action item of the side column: its tag is its menu id.
    engine::MenuItem* _makeActionItem(engine::Node* look, int id);
    void onCloseInvalidProjectDialog();

    engine::Ref<data::ProjectItem> m_pProject;
    std::string m_sCaption;

private:
    void _addBackdrop();
};

}
