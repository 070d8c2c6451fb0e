#pragma once

#include "engine/scene/Node.h"
#include "widgets/menus/MenuInterfaces.h"

namespace appui {

class ViewMoreButton;

class ViewMoreFooterListener {
public:
    virtual ~ViewMoreFooterListener() = default;

    virtual void onViewMoreSelected() = 0;
};

/// The footer of a list of which the service has more; see `ViewMorePolicy`.
class ViewMoreFooter : public engine::Node, public ObjectWithMenu {
public:
    static ViewMoreFooter* create(engine::Size size) { return engine::create<ViewMoreFooter>(size); }
    using Node::init;
    bool init(engine::Size size);

    /// Not owned; may be null.
    void setListener(ViewMoreFooterListener* listener) { m_pListener = listener; }
    void reset();

    engine::Menu* getMenu() override { return m_pMenu; }

private:
    void viewMoreSelected();

    engine::Menu* m_pMenu = nullptr;
    ViewMoreButton* m_pButton = nullptr;
    ViewMoreFooterListener* m_pListener = nullptr;
};

}
