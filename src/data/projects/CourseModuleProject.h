#pragma once

#include <string>

namespace data {

/// What the project store needs to know of a course module whose project a child works on.
class CourseModuleProject {
public:
    virtual ~CourseModuleProject() = default;

    virtual std::string getFullModuleId() const = 0;
    virtual std::string getProjectDir() const = 0;
    /// Copies the course's files that the project uses. `dir` ends in a slash.
    virtual void copyCourseManifestFilesTo(const std::string& dir) const = 0;
};

}
