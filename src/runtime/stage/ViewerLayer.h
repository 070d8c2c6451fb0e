#pragma once

#include "engine/scene/Layer.h"

namespace runtime {

/// The view of the runtime's stage that the editor and the players share: it holds the stage node and fits the
/// stage's canvas into the area that the screen gives it.
class ViewerLayer : public engine::Layer {
public:
    static ViewerLayer* sharedInstance();
    bool init() override;

    /// Moves the view under `parent` at `zOrder`.
    void addToParent(engine::Node* parent, int zOrder);
    /// Takes the runtime's current stage in again, fits it to the panel, and stops editing on it.
    void reset();
    /// The area the stage is fitted into.
    void setPanelSize(engine::Size size);
    engine::Size getPanelSize() const { return getContentSize(); }

    /// Whether the user may drag actors about on the stage.
    void allowEdit(bool allow) { m_bAllowEdit = allow; }
    bool isAllowEdit() const { return m_bAllowEdit; }

private:
    bool m_bAllowEdit = false;
};

}
