#pragma once

// The full screen behind a web page of the service: the add-on editor, the web game, and a course module's add-on
// editor. The page covers the view while the layer is on screen, so the engine draws nothing meanwhile.

#include <string>
#include <utility>
#include <vector>

#include "data/mcaddons/MyMCAddonManager.h"
#include "engine/core/Ref.h"
#include "platform/PlatformTypes.h"
#include "widgets/screen/VexlorLayer.h"

namespace appui {

class WkWebViewLayer : public VexlorLayer,
                       public data::DownloadMCAddonManagerListener,
                       public data::MCAddonShareListener {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    static constexpr std::string_view kGamePageId = "emberfold";

    static WkWebViewLayer* create(Headers headers, std::string url, std::string installerType, std::string pageId) {
        return engine::create<WkWebViewLayer>(std::move(headers), std::move(url), std::move(installerType),
                                              std::move(pageId));
    }
    using VexlorLayer::init;
    virtual bool init(Headers headers, std::string url, std::string installerType, std::string pageId);

    std::string logId() const override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool shouldShowToolbar() const override { return false; }

    // What the page asks for.

    void onCloseEditor(bool done);
    void onRunAddonInMinecraft(const std::string& addonId, const std::string& type);
    void downloadAddon(const std::string& addonId);
    virtual void onCloseCourseEditor(const std::string& action, bool completed, int value);
    virtual void onPromptLogin();

    /// When a download for the page has finished; an empty path is a download that failed.
    void onMCAddonDownloaded(const std::string& path) override;
    void onMCAddonShareComplete(const std::string& /*path*/, bool /*success*/) override {}
    void hideNativeWindows() {}

    const std::string& getUrl() const { return m_sUrl; }
    const Headers& getHeaders() const { return m_vHeaders; }
    bool isSkinDownload() const { return m_bSkinDownload; }
    data::MyMCAddonManager* getAddonManager() const { return m_pAddonManager.get(); }
    /// Reads one message of the page, as JSON text. Anything else is ignored.
    void onPageMessage(const std::string& message);

private:
    /// The common start of every message that leaves the page: drawing back on, and nothing more of the page.
    void _leavePage();
    void _detachAddonManager();

    Headers m_vHeaders;
    std::string m_sUrl;
    std::string m_sInstallerType;
    std::string m_sPageId;
    bool m_bSkinDownload = false;
    bool m_bPageShown = false;
    engine::Ref<data::MyMCAddonManager> m_pAddonManager;
};

/// For a sign-in page that a platform hosts in a scene of its own. The router only asks whether one is running.
class WkWebViewLoginLayer : public VexlorLayer {
public:
    using Headers = WkWebViewLayer::Headers;

    static WkWebViewLoginLayer* create(Headers headers, std::string url, std::string text,
                                       std::vector<WebViewLayerCallbackSpec> watched) {
        return engine::create<WkWebViewLoginLayer>(std::move(headers), std::move(url), std::move(text),
                                                   std::move(watched));
    }
    using VexlorLayer::init;
    virtual bool init(Headers headers, std::string url, std::string text,
                      std::vector<WebViewLayerCallbackSpec> watched);

    std::string logId() const override { return "wkwebviewloginlayer"; }
    bool shouldShowToolbar() const override { return false; }
    void hideNativeWindows() {}

private:
    Headers m_vHeaders;
    std::string m_sUrl;
    std::string m_sText;
    std::vector<WebViewLayerCallbackSpec> m_vWatched;
};

}
