#pragma once

#include <string_view>

#include "engine/scene/Node.h"
#include "widgets/mixins/ObjectWithAnalytics.h"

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
    /// The prompts of the screen that the page is on. Nothing when it is on none.
    void _okPrompt(std::string_view text, engine::Callback<> accepted = {}, engine::Callback<> dismissed = {});
    void _yesNoPrompt(std::string_view text, std::string_view yes, std::string_view no, engine::Callback<> accepted,
                      engine::Callback<> cancelled = {}, engine::Callback<> dismissed = {});
};

}
