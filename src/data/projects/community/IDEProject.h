#pragma once

#include "data/projects/ProjectWithCallback.h"

namespace data {

/// Fetches the projects that messages and links point at into a small cache, from which they are only played.
class IDEProject : public ProjectWithCallback {
public:
    static IDEProject* create() { return engine::create<IDEProject>(); }

    /// False for a folder without a valid project too, so that it is fetched again.
    static bool hasInAppMessageProject(std::string_view id);
    /// Ends in a slash. Empty for an id that is not the name of one folder.
    static std::string getInAppMessageProjectPath(std::string_view id);
    /// Tells the handle's callback once: with a `ProjectHttpContext`, or with null.
    void getInAppMessageProject(std::string_view id);

    /// Deletes the oldest project when there are more than five.
    static void deleteExcessiveInAppMessageProjects();
    static void debugClearCachedProjects();

    /// A download that failed leaves no folder behind.
    bool scheduleCallbackOnUIThread(engine::Object* result) override;

private:
    std::string m_sDownloadDir;
};

}
