#pragma once

namespace appui {

/// What an entry of the back stack stands for. A screen that can be reached in several ways may have several ids.
enum class SceneId {
    Invalid = -1,
    Home = 1,
    I18NProjects = 5,
    Project = 6,  ///< its editor or its player
    PlayOnlyPlayer = 10,
    I18NSettings = 11,
    FinderTemplates = 14,
    I18NFinder = 15,
    PublishedTemplates = 19,
    LogoutSync = 24,
    CourseDownloader = 25,
    CourseModules = 26,
    CoursePuzzle = 28,
    CourseChapters = 30,
    CourseProject = 31,
    OnboardingTour = 35,
    CourseQuiz = 40,
    MyProjects = 42,
    Finder = 43,
    Community = 44,
    UserProfile = 45,
    AddonCategories = 46,
    Addons = 47,
    AddonEditor = 48,
    MyAddons = 49,
    FinderForCoding = 50,
    AddonTutorials = 51,
    AddonPlayer = 53,
    Settings = 54,
    MyLikes = 55,
    CourseResourceEditor = 57,
    ProjectDetails = 58,
    ModDetails = 59,
    RemixHistory = 69,
    CommunitySearch = 70,
    AddonSearch = 71,
    Ads = 72,
    BulkDownloader = 74,
    LoginPage = 75,
    Templates = 76,
    FinderForAndroid = 77,
    PhoneNumberTourPage1 = 78,
    PhoneNumberTourPage2 = 79,
};

}
