#pragma once

#include <string>

#include "data/account/ObjectWithPrivileges.h"

namespace data {

/// Which catalogue `Course::getCourseSummaries` gives.
enum class GetCourseSummariesOverride {
    kByBuild = 0,
    kHome = 1,
    kClassroomLibrary = 2,
};

/// The catalogue's entry of a course, or of a special tile of the home screen's course strip.
class CourseSummary : public vxlrapp::data::ObjectWithPrivileges {
public:
    std::string title;
    std::string description;
    int puzzleCount = 0;
    std::string difficulty = "easy";
    std::string guid;
    std::string downloadImage;
    std::string promoImage;
    std::string colour;
    std::string homeImageFolder;
    bool allLanguages = false;
    bool teacherDashboard = false;
    bool titleInPromo = false;
    bool placeholder = false;
};

}
