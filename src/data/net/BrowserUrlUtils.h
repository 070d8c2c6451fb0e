#pragma once

#include <string>
#include <string_view>

namespace util {

enum class BrowserContentType {
    Privacy = 0,
    Terms = 1,
    EduTerms = 2,
    Licenses = 3,
    TeacherGuide = 4,
    Curriculum5To7 = 5,
    Curriculum8To11 = 6,
    CourseAnswerKeys = 7,
    PuzzleAnswerKeys = 8,
    SchoolPromo = 9,
    ParentDashboard = 10,
    AdvancedWebTextCodingPromo = 11,
    WebBlockCodingPromo = 12,
    None = 13,  ///< marks a guide that opens a screen of the app
    TeacherDashboard = 14,
    TeacherDashboardForCourse = 15,
    WebPromo = 16,
    TeacherCreateAccountPromo = 17,
    TeacherPurchasePromo = 18,
};

/// Opens the pages of the service's web site in the browser. The service decides what each type of content shows.
class BrowserUrlUtils {
public:
    /// `token` is a one-time token, never the user's own.
    static void openContentUrl(BrowserContentType type, std::string_view contentId = {}, std::string_view token = {});
    static std::string contentUrl(BrowserContentType type, std::string_view contentId = {},
                                  std::string_view token = {});
};

}
