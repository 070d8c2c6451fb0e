#pragma once

#include "data/projects/ProjectItem.h"

namespace data {

/// A handle that tells its own callback of its requests, so that several screens can each have one under way.
/// Without a callback the listeners of `ProjectCallbacks` are told, as for any handle.
class ProjectWithCallback : public ProjectItem {
public:
    static ProjectWithCallback* create() { return engine::create<ProjectWithCallback>(); }
    static ProjectWithCallback* create(const ProjectItemSpec& spec) {
        return engine::create<ProjectWithCallback>(spec);
    }

    /// A screen that holds the handle binds with `weakCall`, or else sets `{}` when it leaves.
    void setCallback(engine::Callback<engine::Object*> callback) { m_callback = std::move(callback); }

    bool scheduleCallbackOnUIThread(engine::Object* result) override {
        deliverOnScene(m_callback, result);
        return m_callback != nullptr;
    }

private:
    engine::Callback<engine::Object*> m_callback;
};

}
