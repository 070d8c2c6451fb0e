#pragma once

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "runtime/format/MVOCodeCanvasConfig.h"

namespace runtime {

/// What a project's document says about the project, beyond its texts and levels.
class ProjectMetadata : public engine::Object {
public:
    static ProjectMetadata* create() { return engine::create<ProjectMetadata>(); }

    std::string m_sProjectName;  ///< Only for the publish dialog; not part of "metadata".
    std::string m_sDifficulty;
    std::vector<std::string> m_vTags;
    std::string m_sDerivedFrom;
    std::string m_sDerivedFromCourseModule;
    std::string m_sPublishedUsing;
    std::string m_sL;     ///< The app's language where it was made.
    std::string m_sDevl;  ///< The locale of that device.
    editor::MVOCodeCanvasConfig m_codeCanvasConfig;
    bool m_bShowLevelEditor = false;
};

}
