#pragma once

#include <string_view>

#include "data/analytics/ObjectWithAnalytics.h"
#include "engine/scene/Node.h"
#include "widgets/dialogs/Prompts.h"

namespace appui {

class BackStackState;

/// One page of a `TabBarPanelView`.
class TabBarPanel : public engine::Node, public ObjectWithAnalytics {
public:
    using Node::init;
    bool init(engine::Size size);

    virtual void onSaveInstanceState(BackStackState&) {}
    virtual void logOnEnter() { logAnalyticsView(); }
    virtual void refreshList(bool /*keepPlace*/) {}
    virtual void resize(engine::Size) {}

    void onEnter() override;

protected:
    /// The prompts of the screen that the page is on. Null when it is on none.
    InfoDialog* _okPrompt(std::string_view text, PromptOptions options = {});
    InfoDialog* _yesNoPrompt(std::string_view text, PromptOptions options);
};

}
