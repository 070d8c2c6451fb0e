#pragma once

// The request contexts of the single services. A handler gets its own back with `response.context<T>()`.

#include <optional>
#include <vector>

#include "data/net/HttpContext.h"

namespace data {

class MCAddonCategory;
class ProjectCategory;

/// The text that a context must have been given. Without it, logs the mistake and answers the empty text.
std::string requiredContextText(const std::optional<std::string>& text, std::string_view key);

/// A request about one project.
class ProjectHttpContext : public HttpContext {
public:
    static ProjectHttpContext* create() { return engine::create<ProjectHttpContext>(); }

    void setProjectId(std::string value) { m_sProjectId = std::move(value); }
    std::string getProjectId() const { return requiredContextText(m_sProjectId, "_projectId"); }
    void setTmpFile(std::string value) { m_sTmpFile = std::move(value); }
    std::string getTmpFile() const { return requiredContextText(m_sTmpFile, "_tmpFile"); }
    void setProjectDir(std::string value) { m_sProjectDir = std::move(value); }
    std::string getProjectDir() const { return requiredContextText(m_sProjectDir, "_projectDir"); }
    bool hasProjectDir() const { return m_sProjectDir.has_value(); }
    /// The folder that holds the project's folder, ending in "/".
    std::string getProjectParentDir() const;
    void setIncludeSummary() { m_bIncludeSummary = true; }
    bool shouldIncludeSummary() const { return m_bIncludeSummary; }
    void callbackOnceOnDownloads() { m_bCallbackOnce = true; }
    bool shouldCallbackOnceOnDownloads() const { return m_bCallbackOnce; }
    void checkForValidZipFiles() { m_bValidZip = true; }
    bool shouldCheckForValidZipFiles() const { return m_bValidZip; }

private:
    std::optional<std::string> m_sProjectId;
    std::optional<std::string> m_sTmpFile;
    std::optional<std::string> m_sProjectDir;
    bool m_bIncludeSummary = false;
    bool m_bCallbackOnce = false;
    bool m_bValidZip = false;
};

class ScreenshotHttpContext : public ProjectHttpContext {
public:
    static ScreenshotHttpContext* create() { return engine::create<ScreenshotHttpContext>(); }

    /// The download ended without a screenshot: the cards stop waiting for one.
    void setFailed() { m_bFailed = true; }
    bool hasFailed() const { return m_bFailed; }

private:
    bool m_bFailed = false;
};

class SampleHttpContext : public ProjectHttpContext {
public:
    static SampleHttpContext* create() { return engine::create<SampleHttpContext>(); }
};

/// An upload. The id names the archive, and the files are named from the project's folder.
class SendProjectHttpContext : public ProjectHttpContext {
public:
    static SendProjectHttpContext* create() { return engine::create<SendProjectHttpContext>(); }

    void setShouldPublish() { m_bPublish = true; }
    bool shouldPublish() const { return m_bPublish; }
    void setShouldClaim() { m_bClaim = true; }
    bool shouldClaim() const { return m_bClaim; }
    void setHandleResponseSynchronously() { m_bSynchronous = true; }
    bool shouldHandleResponseSynchronously() const { return m_bSynchronous; }
    /// The service has said once that its version is newer than the one that this upload stands on.
    void setMetNewerVersion() { m_bMetNewer = true; }
    bool hasMetNewerVersion() const { return m_bMetNewer; }

private:
    bool m_bPublish = false;
    bool m_bClaim = false;
    bool m_bSynchronous = false;
    bool m_bMetNewer = false;
};

class SampleListHttpContext : public HttpContext {
public:
    static SampleListHttpContext* create() { return engine::create<SampleListHttpContext>(); }
};

/// Where the reply about a user's children is to be stored.
class RelatedDataHttpContext : public HttpContext {
public:
    static RelatedDataHttpContext* create() { return engine::create<RelatedDataHttpContext>(); }

    void setDir(std::string value) { m_sDir = std::move(value); }
    std::string getDir() const { return requiredContextText(m_sDir, "_dir"); }
    void setFile(std::string value) { m_sFile = std::move(value); }
    std::string getFile() const { return requiredContextText(m_sFile, "_file"); }

private:
    std::optional<std::string> m_sDir;
    std::optional<std::string> m_sFile;
};

class ProjectListHttpContext : public HttpContext {
public:
    static ProjectListHttpContext* create() { return engine::create<ProjectListHttpContext>(); }

    void setFetchProjects() { m_bFetchProjects = true; }
    bool shouldFetchProjects() const { return m_bFetchProjects; }
    void setViewMore() { m_bViewMore = true; }
    bool getViewMore() const { return m_bViewMore; }

private:
    bool m_bFetchProjects = false;
    bool m_bViewMore = false;
};

/// Remembers which learning events an upload carries.
class AppEventHttpContext : public HttpContext {
public:
    static AppEventHttpContext* create() { return engine::create<AppEventHttpContext>(); }

    void setEventIds(std::vector<int> ids) { m_vEventIds = std::move(ids); }
    const std::vector<int>& getEventIds() const { return m_vEventIds; }

private:
    std::vector<int> m_vEventIds;
};

class AddonHttpContext : public HttpContext {
public:
    static AddonHttpContext* create() { return engine::create<AddonHttpContext>(); }
};

/// Keeps the categories that a search was made for.
class SearchMCAddonHttpContext : public HttpContext {
public:
    static SearchMCAddonHttpContext* create() { return engine::create<SearchMCAddonHttpContext>(); }

    void setProjectCategory(engine::Ref<ProjectCategory> category) { m_pProjectCategory = std::move(category); }
    ProjectCategory* getProjectCategory() const { return m_pProjectCategory; }
    void setCategory(engine::Ref<MCAddonCategory> category) { m_pCategory = std::move(category); }
    MCAddonCategory* getCategory() const { return m_pCategory; }

private:
    engine::Ref<ProjectCategory> m_pProjectCategory;
    engine::Ref<MCAddonCategory> m_pCategory;
};

class DeleteAccountHttpContext : public HttpContext {
public:
    static DeleteAccountHttpContext* create() { return engine::create<DeleteAccountHttpContext>(); }

    void setCheckIfAccountIsDeletable(bool checkOnly) { m_bCheckOnly = checkOnly; }
    bool getCheckIfAccountIsDeletable() const { return m_bCheckOnly; }

private:
    bool m_bCheckOnly = true;
};

class PackageHttpContext : public HttpContextWithProgressAndCancel {
public:
    static PackageHttpContext* create() { return engine::create<PackageHttpContext>(); }

    void setPackageId(std::string value) { m_sPackageId = std::move(value); }
    const std::string& getPackageId() const { return m_sPackageId; }

private:
    std::string m_sPackageId;
};

class AssetDownloaderHttpContext : public HttpContextWithProgressAndCancel {
public:
    static AssetDownloaderHttpContext* create() { return engine::create<AssetDownloaderHttpContext>(); }
};

}
