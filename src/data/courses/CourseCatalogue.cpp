// The courses that the app knows before it has downloaded any: the home catalogue and the classroom library.

#include <algorithm>

#include "data/AppFeatureFlags.h"
#include "data/courses/Course.h"
#include "data/i18n/VexlorI18N.h"
#include "util/files/Directories.h"

namespace data {

std::vector<CourseSummary> Course::m_courseSummaries;
std::vector<CourseSummary> Course::m_classroomCourseSummaries;

namespace {

constexpr std::string_view kFirstCourse = "58c85737af923147148b45e0";
constexpr std::string_view kSecondCourse = "58c969a1af9231de428b4570";
constexpr std::string_view kPartnerCourse = "5aa32983a2dff8b01294f65a";
constexpr std::string_view kMinecraftCourses[] = {"588be3b0af9231c90f8b4787", "5a78bd88a2dff8680b3ac9dd"};

enum Flags : unsigned { kNone = 0, kA = 1, kD = 2, kP = 4 };

struct Row {
    const char* guid;
    const char* title;
    const char* word;     ///< names the pictures and the home folder
    const char* keyWord;  ///< of the description; empty for none
    int puzzles;
    const char* difficulty;
    const char* colour;
    unsigned flags;
};

std::string descriptionOf(std::string_view word) {
    return word.empty() ? std::string() : VexlorI18N::get("TEXT_COURSE_PROMO_" + std::string(word) + "_DESCRIPTION");
}

/// What a row says of its course, before the pictures that depend on where it is offered.
CourseSummary summaryOf(const Row& row) {
    CourseSummary entry;
    entry.guid = row.guid;
    entry.title = row.title;
    entry.description = descriptionOf(row.keyWord);
    entry.puzzleCount = row.puzzles;
    entry.difficulty = row.difficulty;
    entry.colour = row.colour;
    entry.allLanguages = row.flags & kA;
    entry.teacherDashboard = row.flags & kD;
    entry.titleInPromo = row.flags & kP;
    return entry;
}

CourseSummary homeEntry(const Row& row) {
    CourseSummary entry = summaryOf(row);
    const std::string word = row.word;
    entry.homeImageFolder = "common/home/" + word;
    entry.downloadImage = "common/course-dld-" + word + ".png";
    const bool firstTwo = entry.guid == kFirstCourse || entry.guid == kSecondCourse;
    entry.promoImage = "common/course-promo-" + word + (firstTwo ? "-no-title.png" : ".png");
    return entry;
}

// The ids, their order, the counts and the flags stay as they are: the service and stored progress know the courses
// by them.
constexpr Row kFirst{
    "58c85737af923147148b45e0", "Bolt's First Steps", "firststeps", "FIRSTSTEPS", 48, "easy", "#A4D8EB", kA};
constexpr Row kSecond{
    "58c969a1af9231de428b4570", "Bolt Goes Further", "furthersteps", "FURTHERSTEPS", 67, "medium", "#FFB64F", kA};
constexpr Row kRow5{
    "51bf590836d577fa15000002", "Starlight Stories", "starlight", "FIRSTSTEPS", 48, "easy", "#A4D8EB", kP};
constexpr Row kPartner{
    "5aa32983a2dff8b01294f65a", "Mira's Workshop", "workshop", "FURTHERSTEPS", 67, "medium", "#FFB64F", kP};
constexpr Row kAlways[] = {
    {"5453bdfa84aafa3b21000024", "Make a Game", "gamemaker", "GAMEMAKER", 10, "easy", "#FFFFFF", kP},
    {"54497fb784aafab763000002", "Cartoon Studio", "cartoon", "CARTOON", 10, "easy", "#FFFFFF", kP},
    {"58f55050af923135598b460c", "Pixel Painter", "pixels", "PIXELS", 31, "medium", "#FFB8F5", kP},
    {"591b6620af9231041d8b4587", "Bounce and Roll", "bounce", "BOUNCE", 73, "medium", "#FFFFFF", kP},
    {"591b2e54af92316d0f8b4582", "Beat Lab", "beatlab", "BEATLAB", 58, "medium", "#FFFFFF", kP},
    {"591b6624af92311f1d8b45be", "Space Mission", "space", "SPACE", 58, "hard", "#E868B9", kP},
};
constexpr Row kMinecraft[] = {
    {"588be3b0af9231c90f8b4787", "Block World Mods", "blockmods", "BLOCKMODS", 50, "medium", "#FFFFFF", kP},
    {"5a78bd88a2dff8680b3ac9dd", "Runeshore", "runeshore", "RUNESHORE", 10, "easy", "#FFFFFF", kP},
};
constexpr Row kDrone{"57f80854af9231e00d8b471a", "Drone Pilot", "drone", "DRONE", 58, "easy", "#FFFFFF", kP};
constexpr Row kRobot{"58b8ab24af923160118b4a29", "Robot Builder", "robot", "ROBOT", 64, "easy", "#FFFFFF", kP};
constexpr Row kAr{
    "5ac3e833a2dff8721c9451a5", "Magic Window", "magicwindow", "MAGICWINDOW", 67, "medium", "#FFB64F", kP};
constexpr Row kBoard{"5d02c21904605807371fa3f8", "Tiny Board", "tinyboard", "TINYBOARD", 67, "medium", "#FFB64F", kP};

CourseSummary specialTile(std::string guid, std::string folder, int puzzles, std::string difficulty, std::string colour,
                          unsigned flags) {
    CourseSummary entry;
    entry.guid = std::move(guid);
    entry.homeImageFolder = std::move(folder);
    entry.puzzleCount = puzzles;
    entry.difficulty = std::move(difficulty);
    entry.colour = std::move(colour);
    entry.allLanguages = flags & kA;
    entry.titleInPromo = flags & kP;
    return entry;
}

void buildHome(std::vector<CourseSummary>& catalogue) {
    catalogue = {homeEntry(kFirst), homeEntry(kSecond)};
    if (AppFeatureFlags::appSupportsHOC())
        catalogue.push_back(specialTile("hour-of-code", "common/home/hour-of-code", 48, "easy", "#A4D8EB", kA));
    if (AppFeatureFlags::appSupportsZDKClassScheduling()) {
        catalogue.push_back(
            specialTile("zdk-class-scheduling", "common/home/zdk-class-scheduling", 48, "easy", "#A4D8EB", kA));
    }
    catalogue.push_back(homeEntry(kRow5));
    if (AppFeatureFlags::appSupportsEmberfold()) {
        CourseSummary tile = specialTile("emberfold", "common/home/emberfold", 67, "hard", "#FFB64F", kNone);
        tile.title = "Emberfold";
        tile.downloadImage = homeEntry(kSecond).downloadImage;
        tile.promoImage = "sd/controls/emberfold-loading.png";
        catalogue.push_back(tile);
    }
    if (AppFeatureFlags::appSupportsZolvie()) catalogue.push_back(homeEntry(kPartner));
    for (const Row& row : kAlways) catalogue.push_back(homeEntry(row));
    if (AppFeatureFlags::appSupportsMinecraft())
        for (const Row& row : kMinecraft) catalogue.push_back(homeEntry(row));
    if (AppFeatureFlags::appSupportsHardware()) {
        catalogue.push_back(homeEntry(kDrone));
        catalogue.push_back(homeEntry(kRobot));
    }
    if (AppFeatureFlags::appSupportsAR()) catalogue.push_back(homeEntry(kAr));
    if (AppFeatureFlags::appSupportsHardware()) catalogue.push_back(homeEntry(kBoard));
    if (AppFeatureFlags::appSupportsMoreCabinet()) {
        CourseSummary tile = specialTile("more-cabinet", "common/home/more", 50, "NA", "#FFFFFF", kP);
        tile.title = "More...";
        tile.description = descriptionOf(kMinecraft[0].keyWord);
        tile.downloadImage = "common/course-dld-more.png";
        tile.promoImage = homeEntry(kMinecraft[0]).promoImage;
        catalogue.push_back(tile);
    }
}

constexpr Row kLibrary[] = {
    {"teacher-projects", "", "", "", 67, "medium", "#FFB64F", kA},
    {"58c85737af923147148b45e0", "Bolt's First Steps", "firststeps", "FIRSTSTEPS", 48, "easy", "#A4D8EB", kA},
    {"58c969a1af9231de428b4570", "Bolt Goes Further", "furthersteps", "FURTHERSTEPS", 67, "medium", "#FFB64F", kA},
    {"5aa32983a2dff8b01294f65a", "Mira's Workshop", "workshop", "FURTHERSTEPS", 67, "medium", "#FFB64F", kP},
    {"hour-of-code", "", "", "", 67, "medium", "#FFB64F", kA},
    {"53dbcc4684aafab816000032", "Coding in Class 1", "class1", "BOUNCE", 31, "medium", "#FFB8F5", kD},
    {"536a758084aafaa36f000075", "Coding in Class 2", "class2", "BOUNCE", 31, "medium", "#FFB8F5", kD},
    {"5cae60e004605846846ebeea", "Tiny Board in Class", "tinyboard", "TINYBOARD", 67, "medium", "#FFB64F", kD | kP},
    {"57979f0faf9231191d8b4594", "Drone Pilot in Class", "drone", "BOUNCE", 19, "medium", "#FFFFFF", kD},
    {"592dd0b3af9231e4238b458b", "Robot Builder in Class", "robot", "ROBOT", 64, "easy", "#FFFFFF", kD},
    {"5b43aee5a2dff8164c8a284c", "Magic Window in Class", "magicwindow", "MAGICWINDOW", 67, "medium", "#FFB64F",
     kD | kP},
    {"59482bf0af92317b558b45d8", "Fractions", "fractions", "BOUNCE", 17, "medium", "#FFB8F5", kD},
    {"594ae627af9231e12e8b4607", "Angles", "angles", "BOUNCE", 14, "medium", "#FFB8F5", kD},
    {"53eb892184aafafb46000042", "Coding in Class 3", "class3", "BOUNCE", 73, "medium", "#FFFFFF", kD},
    {"53cd533984aafa8a760000e3", "Coding in Class 4", "class4", "BOUNCE", 73, "medium", "#FFFFFF", kD},
    {"594d8478af9231565a8b498d", "Water Cycle", "watercycle", "BOUNCE", 20, "medium", "#FFFFFF", kD},
    {"5953e1cdaf92318c168b4615", "Food Chains", "foodchains", "BOUNCE", 25, "medium", "#FFB8F5", kD},
    {"5953e1ccaf92318b168b45f5", "Planets", "planets", "BOUNCE", 12, "medium", "#FFFFFF", kD},
    {"5953e1cdaf92318d168b45d7", "Weather", "weather", "BOUNCE", 15, "medium", "#FFFFFF", kD},
    {"5966af8aaf9231fc618b457d", "Shapes", "shapes", "BOUNCE", 31, "medium", "#FFB8F5", kD},
    {"5967e26caf9231e9408b4666", "Story Writing", "stories", "BOUNCE", 23, "medium", "#FFB8F5", kD},
    {"5968f0d4af9231af718b45b8", "Times Tables", "timestables", "BOUNCE", 19, "medium", "#FFFFFF", kD},
    {"59692b03af92312c488b46dd", "Magnets", "magnets", "BOUNCE", 11, "medium", "#FFB8F5", kD},
    {"59690261af9231cf318b4675", "Plants", "plants", "BOUNCE", 17, "medium", "#FFFFFF", kD},
    {"5969407daf923140518b4976", "Coordinates", "coordinates", "BOUNCE", 10, "medium", "#FFFFFF", kD},
    {"597fa572af923138268b4bcc", "Simple Machines", "machines", "BOUNCE", 47, "medium", "#FFB8F5", kD},
    {"597fa571af9231913c8b4629", "Sound and Light", "soundlight", "BOUNCE", 37, "medium", "#FFB8F5", kD},
    {"597fa56faf923137268b48dc", "Habitats", "habitats", "BOUNCE", 39, "medium", "#FFFFFF", kD},
    {"597fa574af92312f268b46e0", "Patterns", "patterns", "BOUNCE", 36, "medium", "#FFB8F5", kD},
    {"597fa56eaf92310e388b48a0", "Measuring", "measuring", "BOUNCE", 29, "medium", "#FFFFFF", kD},
    {"597fa570af92312d268b46a8", "Sorting", "sorting", "BOUNCE", 25, "medium", "#FFFFFF", kD},
};

std::vector<CourseSummary> library() {
    std::vector<CourseSummary> entries;
    for (const Row& row : kLibrary) {
        CourseSummary entry = summaryOf(row);
        const std::string word = row.word;
        if (entry.guid == "teacher-projects") {
            const CourseSummary second = homeEntry(kSecond);
            entry.downloadImage = second.downloadImage;
            entry.promoImage = second.promoImage;
            entry.homeImageFolder = "common/schoolapp/home/teacher-projects";
        } else if (entry.guid == "hour-of-code") {
            entry.homeImageFolder = "common/schoolapp/home/hour-of-code";
        } else {
            entry.homeImageFolder = "common/schoolapp/home/" + word;
            entry.downloadImage = "common/schoolapp/course/" + word + "/download.png";
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

CourseSummary noAssignments(const CourseSummary& first) {
    CourseSummary entry = first;
    entry.guid.clear();
    entry.homeImageFolder = "common/schoolapp/home/no-assignments";
    entry.allLanguages = false;
    entry.teacherDashboard = true;
    entry.titleInPromo = true;
    entry.placeholder = true;
    entry.setPrivilege(vxlrapp::data::PrivilegeType::Accessible);
    return entry;
}

void buildClassroom(std::vector<CourseSummary>& catalogue, GetCourseSummariesOverride override) {
    std::vector<CourseSummary> entries = library();
    if (override == GetCourseSummariesOverride::kClassroomLibrary) {
        catalogue = std::move(entries);
        return;
    }
    entries[1].setPrivilege(vxlrapp::data::PrivilegeType::Accessible);
    entries[2].setPrivilege(vxlrapp::data::PrivilegeType::Accessible);
    catalogue = {entries[1], entries[2]};
    if (Course::hasCoursesFromServer()) {
        const std::vector<CourseFromServer> courses = Course::getCoursesFromServer();
        if (!courses.empty()) {
            const auto listed = [&](std::string_view guid) {
                return std::ranges::any_of(courses, [&](const CourseFromServer& each) { return each.id == guid; });
            };
            catalogue.clear();
            if (!listed(kFirstCourse)) catalogue.push_back(entries[1]);
            if (!listed(kSecondCourse)) catalogue.push_back(entries[2]);
            for (const CourseFromServer& course : courses) {
                for (const CourseSummary& candidate : entries) {
                    if (candidate.guid != course.id) continue;
                    if (candidate.guid == kPartnerCourse && !AppFeatureFlags::appSupportsZolvie()) continue;
                    CourseSummary copy = candidate;
                    copy.setPrivilege(course.auth);
                    catalogue.push_back(std::move(copy));
                    break;
                }
            }
        }
    } else {
        catalogue.assign(entries.begin(), entries.begin() + 7);
    }
    if (catalogue.size() == 2) catalogue.push_back(noAssignments(entries[1]));
}

bool contains(const std::vector<std::string>& ids, std::string_view guid) {
    return std::ranges::find(ids, guid) != ids.end();
}

std::vector<CourseSummary> filtered(const auto& keep) {
    std::vector<CourseSummary> entries;
    for (const CourseSummary& entry : Course::getCourseSummaries())
        if (keep(entry)) entries.push_back(entry);
    return entries;
}

}

std::vector<std::string> Course::m_vHomeDeviceIds = {"591b7005af9231b1218b45b5", "57f80854af9231e00d8b471a",
                                                     "58b8ab24af923160118b4a29", "5d02c21904605807371fa3f8"};
std::vector<std::string> Course::m_vHomeDeviceAndMinecraftIds = {"591b7005af9231b1218b45b5",
                                                                 "57f80854af9231e00d8b471a",
                                                                 "58b8ab24af923160118b4a29",
                                                                 "5d02c21904605807371fa3f8",
                                                                 "588be3b0af9231c90f8b4787",
                                                                 "5a78bd88a2dff8680b3ac9dd",
                                                                 "hour-of-code",
                                                                 "zdk-class-scheduling",
                                                                 "emberfold",
                                                                 "more-cabinet"};
std::vector<std::string> Course::m_vBottomAlignBackgroundOnIphoneIds = {
    "5aa32983a2dff8b01294f65a", "5d02c21904605807371fa3f8", "59482bf0af92317b558b45d8"};

const std::vector<CourseSummary>& Course::getCourseSummaries(GetCourseSummariesOverride override) {
    if (override == GetCourseSummariesOverride::kClassroomLibrary ||
        (override == GetCourseSummariesOverride::kByBuild && AppFeatureFlags::appShouldEnableSchoolOnlyCapability())) {
        buildClassroom(m_classroomCourseSummaries, override);
        return m_classroomCourseSummaries;
    }
    if (m_courseSummaries.empty()) buildHome(m_courseSummaries);
    return m_courseSummaries;
}

void Course::clearCourseSummaries() {
    m_courseSummaries.clear();
    m_classroomCourseSummaries.clear();
}

std::vector<CourseSummary> Course::getHomeIpadCourseSummaries() {
    return filtered([](const CourseSummary& entry) { return !contains(m_vHomeDeviceAndMinecraftIds, entry.guid); });
}

std::vector<CourseSummary> Course::getHomeDeviceCourseSummaries() {
    return filtered([](const CourseSummary& entry) { return contains(m_vHomeDeviceIds, entry.guid); });
}

std::vector<CourseSummary> Course::getHomeMinecraftCourseSummaries() {
    return filtered([](const CourseSummary& entry) {
        return entry.guid == kMinecraftCourses[0] || entry.guid == kMinecraftCourses[1];
    });
}

std::vector<CourseSummary> Course::getSchoolCourseSummaries() {
    return filtered([](const CourseSummary& entry) {
        return entry.guid != "teacher-projects" && entry.guid != "hour-of-code" && !isDownloaded(entry.guid);
    });
}

std::vector<std::string> Course::getCurrentAppCourseGuids() {
    std::vector<std::string> guids;
    const bool schoolOnly = AppFeatureFlags::appShouldEnableSchoolOnlyCapability();
    for (const CourseSummary& entry : getCourseSummaries()) {
        if (entry.guid.empty() || (schoolOnly && !entry.canAccess())) continue;
        if (VexlorI18N::shouldShowCourse(entry.allLanguages)) guids.push_back(entry.guid);
    }
    return guids;
}

std::vector<std::string> Course::getInstalledCourseGuids() {
    return runtime::Utils::getSubDirs(getCoursesParentDir());
}

std::vector<std::string> Course::getInstalledCourseGuidsForApp() {
    std::vector<std::string> installed = getInstalledCourseGuids();
    std::vector<std::string> current = getCurrentAppCourseGuids();
    std::ranges::sort(installed);
    std::ranges::sort(current);
    std::vector<std::string> both;
    std::ranges::set_intersection(installed, current, std::back_inserter(both));
    return both;
}

std::vector<std::string> Course::getSortedInstalledCourseGuidsForApp() {
    const std::vector<std::string> installed = getInstalledCourseGuidsForApp();
    std::vector<std::string> guids;
    for (const CourseSummary& entry : getCourseSummaries())
        if (contains(installed, entry.guid)) guids.push_back(entry.guid);
    return guids;
}

const CourseSummary& Course::getCourseSummary(int index) {
    const std::vector<CourseSummary>& catalogue = getCourseSummaries();
    return catalogue[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(catalogue.size()) - 1))];
}

const CourseSummary& Course::getCourseSummary(std::string_view guid) {
    const std::vector<CourseSummary>& catalogue = getCourseSummaries();
    for (const CourseSummary& entry : catalogue)
        if (entry.guid == guid) return entry;
    for (const CourseSummary& entry : catalogue)
        if (entry.guid == kFirstCourse) return entry;
    return catalogue.front();
}

bool Course::isCourseSummaryAvailable(std::string_view guid) {
    return std::ranges::any_of(getCourseSummaries(), [&](const CourseSummary& entry) { return entry.guid == guid; });
}

}
