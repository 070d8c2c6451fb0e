#pragma once

#include "data/account/ObjectWithPrivileges.h"
#include "data/net/HttpTypes.h"
#include "data/projects/ProjectFacts.h"
#include "data/projects/ProjectManager.h"
#include "engine/core/AutoreleasePool.h"

namespace runtime {
class ProjectMetadata;
}

namespace data {

struct HttpResponsePacket;

struct ProjectListOptions {
    bool fetchProjects = false;  ///< downloads the new projects that the service marks, not only their screenshots
    bool viewMore = false;       ///< asks for one page more than last time
};

struct UploadOptions {
    bool publish = false;
    bool claim = false;        ///< moves a project that was made signed out to the user's account
    bool synchronous = false;  ///< tells the listener at once, before the next upload starts
};

/// The handle of one project folder: the user's own, a temporary copy, a template or a cached community project.
///
/// It reads the folder once and does not watch it; `refreshModel` reads it again. A handle without a folder
/// serves to send requests. For the static operations see `ProjectManager`.
class ProjectItem : public engine::Object, public vxlrapp::data::ObjectWithPrivileges, public ProjectManager {
public:
    enum class Renaming { Always, OnlyOnClash };

    static ProjectItem* create() { return engine::create<ProjectItem>(); }
    static ProjectItem* create(const ProjectItemSpec& spec) { return engine::create<ProjectItem>(spec); }
    /// Never fails: a folder that does not read gives a handle that is not `isReady`.
    bool init(const ProjectItemSpec& spec);
    void refreshModel();

    // The project.

    const std::string& getId() const { return m_sId; }
    /// For an upload, after which the service may know the project by another id.
    void setId(std::string id) { m_sId = std::move(id); }
    const std::string& getName() const { return m_sName; }
    std::string getPrivilegeName() const override { return m_sName; }
    /// The document's "originalid": the project that this one was copied from.
    const std::string& getDocOriginalId() const { return m_sDocOriginalId; }
    bool hasDescription() const { return m_bHasDescription; }
    /// The later of the last sync and the last local change, in seconds on the service's clock.
    int64_t getModified() const { return m_iModified; }
    /// Whether the document was read, and whether it is a JSON object too.
    bool isReady() const { return m_bReady; }
    bool isValid() const { return m_bValid; }
    /// For a project that failed to open: why, in the user's words.
    std::string getOpenError() const;
    /// Its folder is a link to somewhere outside the app's keeping. It is listed by its name and can be deleted,
    /// which removes the link alone, but it is neither opened, synced nor changed through the link.
    bool isKeptElsewhere() const { return m_bElsewhere; }

    // What the service says of it.

    const ProjectFacts& facts() const { return m_facts; }
    /// For a screen that shows a change before the service has confirmed it.
    ProjectFacts& facts() { return m_facts; }
    /// Takes the facts and the access level from a record of the service, and the name if there is no other.
    void applySummary(const util::JsonValue& record);
    int getNumRemixes() const { return m_facts.remixes; }
    bool isMinecraftMod() const { return m_facts.projectType == "mcpe"; }
    bool isOriginalCommunityProject() const;
    /// Narrower than the base's: not for an account that has yet to be verified.
    bool requiresSignin() const { return m_facts.auth == "f:lgn"; }
    bool canPublish() const;
    bool canUnpublish() const { return m_bRemote && !_isMerePlaceholder(); }

    // Where it stands in the sync.

    ProjectSyncState getSyncState() const { return m_syncState; }
    bool requiresPush() const { return m_syncState == ProjectSyncState::NeedsPush; }
    bool requiresPull() const { return m_syncState == ProjectSyncState::NeedsPull; }
    bool isSyncingDown() const { return m_syncState == ProjectSyncState::Receiving; }
    bool isSyncing() const { return isSyncingDown() || m_syncState == ProjectSyncState::Sending; }
    bool isRemote() const { return m_bRemote; }
    bool isPlaceholder() const { return m_bPlaceholder; }
    /// Its screenshot was asked for and did not come; until the list is read again, nothing more is on its way.
    void setScreenshotUnavailable() { m_bScreenshotUnavailable = true; }
    bool isScreenshotUnavailable() const { return m_bScreenshotUnavailable; }
    bool isAuthenticated() const { return !m_bElsewhere && readAuthState(m_sDir) == ProjectAuthState::Authenticated; }
    bool isAnonymous() const { return !m_bElsewhere && readAuthState(m_sDir) == ProjectAuthState::Anonymous; }

    // Its files.

    const std::string& getDirWithOrWithoutSlash() const { return m_sDir; }
    std::string getDirWithoutSlash() const;
    std::string getDirWithSingleSlash() const { return getDirWithoutSlash() + '/'; }
    using ProjectPaths::getProjectIdFromPath;
    std::string getProjectIdFromPath() const { return getProjectIdFromPath(m_sDir); }
    std::string getProjectIndexFilePath() const { return _file(projectFiles::kIndex); }
    std::string getScreenshotFile() const { return _file(projectFiles::kScreenshot); }
    using ProjectFolder::hasScreenshot;
    bool hasScreenshot() const { return hasScreenshot(m_sDir); }
    /// `image` itself if that is a file, else its place among the project's media, whether it is there or not.
    std::string getPathForImage(std::string_view image) const;
    bool hasLevels() const;
    /// The documents of the second and later levels, in order.
    std::vector<std::string> getLevelIndexFiles() const;
    bool isShared() const { return isCachedUnder(m_sDir, "/shared/"); }
    void debugLog() const;

    // Changes. A document that does not read stays as it is, and the answer is false or null.

    /// Appends the first number that no other of the user's projects has after this name.
    bool renameUnique(Renaming when = Renaming::Always);
    bool userRenameProject(const std::string& name);
    bool renameProject(const std::string& name);
    bool removeTutorialFromFile();
    bool updateProjectInfo(const std::vector<std::string>& tags, std::string_view title);
    using ProjectCleanup::removeNotesFromSummary;
    void removeNotesFromSummary() { removeNotesFromSummary(m_sDir); }
    /// What the publish dialog starts from.
    engine::Ref<runtime::ProjectMetadata> createPublishInfo() const;

    // Requests. Their results go to the listeners of `ProjectCallbacks`.
    // An id that is not the name of one folder sends nothing, and is reported as a failure.

    /// Fetches the list of the user's projects, and marks each folder as to be pushed or pulled.
    HttpQueueResult syncProjectList(ProjectListOptions options = {});
    /// Downloads one of the user's projects. It never replaces changes that wait for an upload.
    /// With `DataRequest::kUrgent` it goes ahead of those that wait.
    void getProject(std::string_view id, int priority = 0);
    void getProject(ProjectHttpContext* context, int priority = 0);
    void getProjectScreenshot(std::string_view id);
    void getProjectScreenshot(ScreenshotHttpContext* context);

    /// Uploads one of the user's projects. The service may give it a new id, which renames its folder: the context
    /// that the listener gets has the final ones.
    void sendProject(std::string_view id, UploadOptions options = {});
    void sendProject(SendProjectHttpContext* context);
    void publish(std::string_view id) { sendProject(id, {.publish = true}); }
    void unpublish();
    static std::string getPublishingClientDescription();
    /// Asks the service to delete the project. Its folder goes when the service has.
    void removeProject();

    /// Like `reportProject`, it tells its listener a second after the reply.
    HttpQueueResult likeProject(bool like);
    void reportProject();

    // Requests for the community's lists; `CommunityCache` reads them back. Each of the first four makes its
    // category the handle's current one, which is its user data.

    void syncSampleList(ProjectCategory* category);
    void syncSampleListFromMCAddon(AddonProjectSource* category);
    void syncRemixList(ProjectCategory* category);
    void fetchSearchSuggestions(ProjectCategory* category);

    /// These queue the screenshots, or the whole projects, that a cached list lacks.
    void fetchEmptySamples(const ProjectCategory* category);
    void fetchEmptyRemixes(const ProjectCategory* category);
    void fetchMissingScreenshotsFromMcAddon(const AddonProjectSource* category);

    /// The cache folder of the current category; empty without one.
    std::string getSampleProjectParentDir() const;
    /// Downloads a project into that folder.
    void getSample(std::string_view id);
    void getSample(SampleHttpContext* context);
    void getSampleScreenshot(std::string_view id);
    void getSampleScreenshotFromMCAddon(std::string_view id, std::string_view dir);
    /// Downloads the project that a remix was made from. The sample listener is told.
    void getOriginalCommunityProject(std::string_view id);
    /// Takes this handle's facts from the cached remix list of the project `id`.
    void deserializeRemixList(std::string_view id);
    /// Stores a remix list's reply, as it came, in `folder`; the old one stays if the new one cannot be written.
    static bool _writeRemixList(std::string_view folder, std::string_view body);

    /// When the folder's "index.json" was last changed, in seconds; 0 when it cannot be read.
    static int64_t readLocalTimestamp(std::string_view dir);
    /// Whether the folder `name` under `parent` holds a summary of the service.
    static bool isProjectSubdir(std::string_view parent, std::string_view name);
    /// Replaces the folder's "summary.json" by what the lists read of a record of the service. `dir` may end in "/".
    static bool _writeProjectSummary(std::string_view dir, const util::JsonValue& record);

    /// A handle with a callback of its own tells that one of `result` and answers true.
    virtual bool scheduleCallbackOnUIThread(engine::Object* /*result*/) { return false; }

    // For the lists and screens that hold the handle.

    bool isPlayOnly() const { return m_bPlayOnly; }
    void setPlayOnly(bool playOnly) { m_bPlayOnly = playOnly; }
    engine::Object* getUserData() const { return m_pUserData; }
    void setUserData(engine::Object* data) { m_pUserData = data; }
    int getTag() const { return m_iTag; }
    void setTag(int tag) { m_iTag = tag; }
    bool cameFromUsersProjects() const { return m_bCameFromUsersProjects; }
    void setCameFromUsersProjects(bool came) { m_bCameFromUsersProjects = came; }
    bool isNewClassProject() const { return m_bIsNewClassProject; }
    void setIsNewClassProject(bool isNew) { m_bIsNewClassProject = isNew; }
    /// What a list's create card shows for this item; empty for its defaults.
    const std::string& getCaption() const { return m_sCaption; }
    void setCaption(std::string caption) { m_sCaption = std::move(caption); }
    const std::string& getImage() const { return m_sImage; }
    void setImage(std::string image) { m_sImage = std::move(image); }
    bool getParentSceneIsSyncing() const { return m_bParentSceneIsSyncing; }
    void setParentSceneIsSyncing(bool syncing) { m_bParentSceneIsSyncing = syncing; }

private:
    // Each reply is stored in the category that its request was made for.
    void _remixListReceived(ProjectCategory* category, const HttpResponsePacket& response);
    void _searchSuggestionsReceived(ProjectCategory* category, const HttpResponsePacket& response);

    /// Empty for a handle without a folder.
    std::string _file(std::string_view name) const;
    bool _isMerePlaceholder() const { return m_bPlaceholder && !m_bReady; }
    void _readStateFiles();
    void _readDocument();
    void parseNameAndId(const util::JsonValue& project);
    void _projectLiked(const HttpResponsePacket& response);
    void _projectReported(const HttpResponsePacket& response);

    std::string m_sId;
    std::string m_sDir;
    std::string m_sName;
    std::string m_sDocOriginalId;
    ProjectFacts m_facts;
    int64_t m_iModified = 0;
    ProjectSyncState m_syncState = ProjectSyncState::None;
    bool m_bHasDescription = false;
    bool m_bReady = false;
    bool m_bValid = false;
    bool m_bRemote = false;
    bool m_bPlaceholder = false;
    bool m_bElsewhere = false;
    bool m_bScreenshotUnavailable = false;

    engine::Ref<engine::Object> m_pUserData;
    std::string m_sCaption;
    std::string m_sImage;
    int m_iTag = 0;
    bool m_bPlayOnly = false;
    bool m_bCameFromUsersProjects = false;
    bool m_bIsNewClassProject = false;
    bool m_bParentSceneIsSyncing = false;
};

}
