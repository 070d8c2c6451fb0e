#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/courses/CourseChapter.h"
#include "data/courses/CourseSummary.h"
#include "data/net/HttpContext.h"
#include "engine/core/Callback.h"

namespace data {

struct HttpResponsePacket;
class JsonReply;

/// A course's list, download or version check.
class CourseHttpContext : public HttpContextWithProgressAndCancel {
public:
    static CourseHttpContext* create() { return engine::create<CourseHttpContext>(); }

    std::string courseId;
    std::string tmpFile;
    std::string coursesParentDir;
    std::uint64_t usn = 0;
    std::uint64_t fullSyncBefore = 0;
};

/// A request for a course's progress on the service.
class CourseProgressHttpContext : public HttpContext {
public:
    static CourseProgressHttpContext* create() { return engine::create<CourseProgressHttpContext>(); }

    std::string courseId;
    std::string courseDir;
};

/// Receives what a course's requests bring back.
class CourseListener {
public:
    virtual ~CourseListener() = default;
    virtual void onCourseSynched(bool ok) = 0;
    virtual void onCourseVersionReceived(bool ok, CourseHttpContext* context) = 0;
    virtual void onCourseProgressReceived(bool ok, CourseProgressHttpContext* context,
                                          const util::JsonValue& reply) = 0;
};

/// How many chapter rows a course has, and how many of them are completed.
struct CourseChapterProgress {
    int chapters = 0;
    int completed = 0;
};

struct CourseFromServer {
    std::string id;
    std::string title;
    std::string auth;
};

struct ClassroomFromServer {
    std::string classid;
    std::string classname;
    std::string teachername;
    bool isCurrentClass = false;
};

/// One downloaded course: its manifest "course.json", its chapters and its progress in the table course.
/// Nothing caches these; each object reads the documents and the rows for itself.
class Course : public engine::Object {
public:
    using Chapters = std::vector<engine::Ref<CourseChapter>>;
    /// A member function of a request's receiver, called with the request's context.
    using Selector = std::function<void(engine::Object* target, CourseHttpContext* context)>;
    template <class T>
    static Selector selector(void (T::*function)(CourseHttpContext*)) {
        if (!function) return {};
        return [function](engine::Object* target, CourseHttpContext* context) {
            if (T* typed = dynamic_cast<T*>(target)) (typed->*function)(context);
        };
    }

    /// Request status of a download that arrived but could not be installed.
    static constexpr int kStatusNotInstalled = 4;
    /// A course reads no more chapters than this, and an archive with more is not installed.
    static constexpr size_t kMaxChapters = 100;

    static Course* create(std::string_view guid);
    bool init(std::string_view guid);
    ~Course() override;

    /// Loads the chapters when there are none yet.
    const Chapters& getChapters();
    /// Reads the manifest, then matches the progress rows, inserting those that are missing.
    void load(Db& db);
    void loadManifest();
    void deserializeCourse(const util::JsonValue& object);

    const std::string& getGuid() const { return m_sGuid; }
    const std::string& getName() const { return m_sTitle; }
    const std::string& getVersion() const { return m_sVersion; }
    int getXp() const { return m_iXp; }
    int getXpPerModule() const { return m_iXpPerModule; }
    int getChapterIconOffsetAt2xRes() const { return m_iChapterIconOffsetAt2xRes; }
    bool shouldShowTitle() const { return m_bShowTitle; }
    std::uint64_t getCourseUsn() const { return m_iUsn; }
    void setCourseUsn(std::uint64_t usn) { m_iUsn = usn; }
    std::uint64_t getCourseProgressUsn() const { return 0; }
    int getId() const { return m_iId; }
    int64_t getStartedAt() const { return m_iStartedAt; }
    int64_t getCompletedAt() const { return m_iCompletedAt; }
    bool isStarted() const { return m_iStartedAt > 0; }
    bool isCompleted() const { return m_iCompletedAt > 0; }
    int64_t getScrolledInAt() const { return m_iScrolledInAt; }
    void setListener(CourseListener* listener) { m_pListener = listener; }
    CourseHttpContext* getRequestContext() const { return m_pRequestContext.get(); }

    // Folders end in "/".

    std::string getCourseDir() const;
    std::string getResourceDir() const;
    std::string getProjectDir(std::string_view id) const;
    std::string getQuizDir() const;
    std::string getCacheDir() const;
    std::string getCourseBackgroundPath() const;
    std::string getUnlockedChapterIconPath() const;
    std::string getCompletedChapterIconPath() const;
    std::string getCourseBadgePlaceholderIconPath() const;
    std::string getCourseHighlightIconPath() const;
    static std::string getCoursesParentDir();
    static std::string getWriteableCoursesParentDir() { return getCoursesParentDir(); }
    static std::string getCourseRootDir() { return getCoursesParentDir(); }
    float getStorageInMBytes() const;

    bool isDownloaded() const { return isDownloaded(m_sGuid); }
    static bool isDownloaded(std::string_view guid);
    bool allChaptersCompleted();
    bool hasCharacterSkins() const;
    bool isRuneshoreCourse() const { return m_sGuid == "5a78bd88a2dff8680b3ac9dd"; }
    bool hasDownloadImageWithTransparentPixelsAtTop() const;
    bool shouldBottomAlignBackgroundOnPhones() const;
    std::vector<std::string> getInstalledCourseLocales() const;

    CourseChapter* getChapterByGuid(std::string_view guid) const;
    CourseChapter* getChapterForModule(const CourseModule* module) const;
    std::string chapterGuidForModule(const CourseModule* module) const;
    CourseModule* getNextModule(const CourseModule* module) const;
    int getCourseChapterIndex(const CourseChapter* chapter) const;
    CourseChapter* getFirstUnstartedChapterIfNoneInProgress() const;
    CourseChapter* getNextIncompleteChapterAfter(const CourseChapter* chapter) const;

    // The service's list of courses and classrooms.

    void getCourseList();
    /// The receiver is kept until it is replaced; a null one clears it.
    template <class T>
    static void setCourseListReceivedTarget(T* target, void (T::*function)(CourseHttpContext*)) {
        _setCourseListReceivedTarget(target, selector(function));
    }
    static void setCourseListReceivedTarget(std::nullptr_t, std::nullptr_t) { _setCourseListReceivedTarget({}, {}); }
    static bool isCourseListReceivedTarget(const engine::Object* target) {
        return target && m_pCourseListTarget.get() == target;
    }
    static bool hasCoursesFromServer();
    static std::vector<CourseFromServer> getCoursesFromServer();
    static std::vector<ClassroomFromServer> getClassroomsFromServer();
    static std::vector<ClassroomFromServer> getCurrentClassroomsFromServer();
    static void deleteCourseList();

    // Download and installation. A download that does not install leaves the course as it was.

    void getCourse();
    /// The receiver is kept until it is replaced; a null one clears it, and the selector below with it.
    template <class T>
    static void setCourseReceivedTarget(T* target, void (T::*function)(CourseHttpContext*)) {
        _setCourseReceivedTarget(target, selector(function));
    }
    static void setCourseReceivedTarget(std::nullptr_t, std::nullptr_t) { _setCourseReceivedTarget({}, {}); }
    /// Called on the same receiver when a download has arrived, before it is installed.
    template <class T>
    static void setCourseDownloadCompleteSelector(void (T::*function)(CourseHttpContext*)) {
        m_pfnCourseDownloadCompleteSelector = selector(function);
    }
    static void setCourseDownloadCompleteSelector(std::nullptr_t) { m_pfnCourseDownloadCompleteSelector = {}; }
    void cancelGetCourse();
    void getDownloadProgress(std::uint64_t& total, std::uint64_t& received) const;

    // Versions.

    void fetchVersion();
    std::string getPostData();
    void serialize(util::JsonValue& object, util::JsonAllocator& allocator);
    bool requiresUpdate() const;
    std::uint64_t getCourseUsnFromEnManifest() const;
    std::uint64_t getCourseUsnFromLangManifest(std::string_view language) const;
    static bool needsForceUpdate(std::string_view guid);
    static void writeNeedsForceUpdateForCourse(std::string_view guid, bool needsUpdate);
    static void writeNeedsForceUpdateForAllInstalledCourses();
    /// The newest version the service has told of.
    static std::uint64_t getServerUsn(std::string_view guid);
    static void setServerUsn(std::string_view guid, std::uint64_t usn);

    // Progress.

    static bool dbHasTable();
    static void dbCreateTableAndSubtables();
    static void dbDropTableAndSubtables();
    static void deleteAllCoursesFromDevice();
    static void deleteCachedCourses();
    static void dbCreateTable(Db& db);
    static void dbDropTable(Db& db);
    static void dbDeleteAll(Db& db);
    static void dbDeleteAllIncludingForeignKeys();

    bool dbRead(Db& db);
    void dbInsert(Db& db);
    void dbUpdate(Db* db);
    void dbUpdateFromServer(Db* db);
    void userStarted(int64_t time);
    void userCompleted(int64_t time);
    void setScrolledInAt(int64_t time);

    static CourseChapterProgress dbQueryCourseChapterProgress(std::string_view guid);
    void loadChapterPrivileges(std::map<std::string, std::string>& privileges) const;
    void fetchCourseProgress() { fetchCourseProgress(m_sGuid); }
    void fetchCourseProgress(std::string_view guid);
    /// Takes from the service's "courseprogress" whatever is newer than here; lowers nothing.
    void updateProgressFromJson(const util::JsonValue& progress, Db& db);

    int getLastSelectedChapter() const;
    void setLastSelectedChapter(int index);
    bool userChanged() const;
    void setUserChanged(bool changed);
    /// Notes, before a sign-in starts every course afresh, which courses held progress of the child who was not
    /// signed in, so that the course screen can say where those stars went.
    static void rememberGuestProgress();
    /// Whether this course held such progress, until `forgetGuestProgress`.
    bool hadGuestProgress() const;
    void forgetGuestProgress();

    void resetProgress(Db& db);
    /// After a change of user: every course begins again, on the device, with its files kept.
    static void resetAllProgress();
    static void staticResetAllProgress(Db& db);
    void debugResetCompletedProgress();

    // The catalogue. The reference is good until the next call or clear: copy what you keep.

    static const std::vector<CourseSummary>& getCourseSummaries(
        GetCourseSummariesOverride override = GetCourseSummariesOverride::kByBuild);
    static void clearCourseSummaries();
    static std::vector<CourseSummary> getHomeIpadCourseSummaries();
    static std::vector<CourseSummary> getHomeDeviceCourseSummaries();
    static std::vector<CourseSummary> getHomeMinecraftCourseSummaries();
    static std::vector<CourseSummary> getSchoolCourseSummaries();
    static std::vector<std::string> getCurrentAppCourseGuids();
    static std::vector<std::string> getInstalledCourseGuids();
    static std::vector<std::string> getInstalledCourseGuidsForApp();
    static std::vector<std::string> getSortedInstalledCourseGuidsForApp();
    /// Clamped into the catalogue.
    static const CourseSummary& getCourseSummary(int index);
    /// An unknown guid gives the first home course's entry.
    static const CourseSummary& getCourseSummary(std::string_view guid);
    static bool isCourseSummaryAvailable(std::string_view guid);

    // For trying the screens out.

    void debugUnlockAllModules(Db& db);
    void debugUnlockAllModulesForDemo(Db& db);
    void debugUnlockAllModuleCircles(Db& db);
    static void debugUnlockAllCourses();
    static void debugUnlockAllCoursesForDemo();
    static void debugUnlockAllCoursesForMap();
    CourseChapter* debugFinishNextChapter();

    static engine::Ref<engine::Object> m_pCourseTarget;
    static Selector m_pfnCourseSelector;
    static Selector m_pfnCourseDownloadCompleteSelector;
    static engine::Ref<engine::Object> m_pCourseListTarget;
    static Selector m_pfnCourseListSelector;

    static std::vector<CourseSummary> m_courseSummaries;
    static std::vector<CourseSummary> m_classroomCourseSummaries;
    static std::vector<std::string> m_vBottomAlignBackgroundOnIphoneIds;
    static std::vector<std::string> m_vHomeDeviceIds;
    static std::vector<std::string> m_vHomeDeviceAndMinecraftIds;

private:
    /// The learner's progress in the course's folder, which an update of the course keeps.
    static constexpr std::string_view kProgressFile = "course_progress.json";
    static std::string _folderOf(std::string_view guid);

    static void _setCourseListReceivedTarget(engine::Object* target, Selector function);
    static void _setCourseReceivedTarget(engine::Object* target, Selector function);
    static bool _writeCourseList(const std::string& dir, const std::string& body);
    void _onCourseSynced();
    void _courseListReceived(const HttpResponsePacket& response);
    void _courseReceived(const HttpResponsePacket& response);
    void _onVersionReceived(const JsonReply& reply);
    void _courseProgressReceived(const JsonReply& reply);
    void _debugStart(bool complete, Db& db);
    int _installDownload(const std::string& archive) const;
    /// Whether an unpacked course's documents ask for no more chapters and modules than a course reads.
    static bool _isOfSensibleSize(const util::JsonValue& manifest, const std::string& dir);
    void _loadRows(Db& db);
    std::string _pathInCourse(std::string_view relative) const;

    CourseListener* m_pListener = nullptr;
    std::string m_sGuid;
    std::string m_sTitle;
    std::string m_sVersion = "0";
    std::string m_sBackgroundPath;
    std::string m_sUnlockPlaceholder;
    std::string m_sDonePlaceholder;
    std::string m_sBadgePlaceholder;
    std::string m_sHilightbg;
    Chapters m_vChapters;
    int m_iXp = 0;
    int m_iXpPerModule = 0;
    int m_iChapterIconOffsetAt2xRes = 0;
    std::uint64_t m_iUsn = 0;
    bool m_bShowTitle = true;
    engine::Ref<CourseHttpContext> m_pRequestContext;
    int m_iId = -1;
    int64_t m_iStartedAt = 0;
    int64_t m_iCompletedAt = 0;
    int64_t m_iScrolledInAt = 0;
};

}
