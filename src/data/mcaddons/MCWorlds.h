#pragma once

// Minecraft worlds that lessons name, and mods that the service deploys.

#include <string>

#include "data/net/HttpPackets.h"

namespace data {

class ProjectItem;

class MyMCWorldManagerListener {
public:
    virtual void onMyMCWorldReceived(bool received) = 0;

protected:
    ~MyMCWorldManagerListener() = default;
};

class DownloadMCWorldManagerListener {
public:
    /// The downloaded world; empty when the download failed.
    virtual void onMCWorldDownloaded(const std::string& path) = 0;

protected:
    ~DownloadMCWorldManagerListener() = default;
};

/// Downloads one world into the temporary folder, for the world install page to hand to Minecraft.
class MyMCWorldManager : public engine::Object {
public:
    static constexpr std::string_view kWorldFile = "downloaded.mcworld";

    static MyMCWorldManager* create() { return engine::create<MyMCWorldManager>(); }
    bool init() { return true; }

    void setListener(MyMCWorldManagerListener* listener) { m_pListener = listener; }
    void setDownloadListener(DownloadMCWorldManagerListener* listener) { m_pDownloadListener = listener; }

    /// The world may lie on any host; the user's credentials go only to the service's.
    void fetchMCWorld(const std::string& url);
    /// Cancels every queued request of the app; with `reset` the count is 0.
    void cancelAllPendingRequests(bool reset);
    void clearPendingRequests() { m_iPendingRequests = 0; }
    void incPendingRequests() { ++m_iPendingRequests; }
    void decPendingRequests() { m_iPendingRequests = std::max(m_iPendingRequests - 1, 0); }
    bool isAppSyncInProgress() const { return m_iPendingRequests > 0; }

    /// U + "mcworlds/", created when missing and kept out of backups.
    static std::string getDataDir();
    void logout();
    static void deleteWorldOnDevice(const std::string& dir);
    /// 1 when the file was written whole, else 0.
    static int _writeData(const std::string& path, std::string_view text);

private:
    void _worldDownloadReceived(const HttpResponsePacket& response);

    MyMCWorldManagerListener* m_pListener = nullptr;
    DownloadMCWorldManagerListener* m_pDownloadListener = nullptr;
    int m_iPendingRequests = 0;
};

class MCModManagerListener {
public:
    /// The world that the mod was deployed to; empty when it was not.
    virtual void onMCModDeployed(const std::string& worldName) = 0;

protected:
    ~MCModManagerListener() = default;
};

/// Sends one of the user's projects to the service, which deploys it as a mod and names the world to join.
class MCModManager : public engine::Object {
public:
    static MCModManager* create() { return engine::create<MCModManager>(); }
    bool init() { return true; }

    void setListener(MCModManagerListener* listener) { m_pListener = listener; }
    void deployMod(ProjectItem* project);

    void _mcProjectSent(const HttpResponsePacket& response);

private:
    MCModManagerListener* m_pListener = nullptr;
};

}
