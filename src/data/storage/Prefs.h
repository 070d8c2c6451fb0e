#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Preferences.h"

namespace data {

class Db;

/// Where this installation came from.
enum class AttributionState { Pending = 0, Direct = 1, Disabled = 2, IAd = 3, Other = 4 };

struct IAdData {
    std::string campaignId;
    std::string adGroupId;
    std::string keyword;
    std::string conversionDate;
};

/// The tabs of the user's own content. `Stored` stands for whichever was shown last.
enum class ActivityType { Coding = 0, MinecraftMod = 2, MinecraftResource = 3, Stored = 4 };
enum class CommunityActivityType { Coding = 0, MinecraftResource = 2, Stored = 3 };

/// The app's settings: texts by dotted key, held in memory and kept in the table prefs of "userdata.dat".
///
/// Safe on any thread. A write answers false when it did not reach the disk; the value then lives on in memory.
class Prefs : private platform::Preferences {
public:
    /// What a setter writes to the table.
    enum class Write {
        Save,    ///< This key.
        Flush,   ///< Every key.
        Memory,  ///< Nothing, until the next flush.
    };

    /// The codes of the editions, as "app.id" holds them.
    static constexpr std::string_view kUnknownApp = "u";
    static constexpr std::string_view kSchoolApp = "s";
    static constexpr std::string_view kHomeApp = "h";
    static constexpr std::string_view kMinecraftHomeApp = "mh";
    static constexpr std::string_view kIconCodingHomeApp = "ih";
    static constexpr std::string_view kIconCodingSchoolApp = "is";
    static constexpr std::string_view kIconCodingUnknownApp = "iu";

    /// Loads the table on the first call, and again once the writable folder has changed.
    static Prefs* prefs();

    // The fallback is for an absent key only: a text that is no number reads as 0, and any but "true" as false.

    std::optional<std::string> findValue(std::string_view key) const;
    std::string getValue(std::string_view key, std::string_view fallback = {}) const;
    int getIntValue(std::string_view key, int fallback = 0) const;
    int64_t getLongValue(std::string_view key, int64_t fallback = 0) const;
    uint64_t getUnsignedLongValue(std::string_view key, uint64_t fallback = 0) const;
    float getFloatValue(std::string_view key, float fallback = 0) const;
    bool getBoolValue(std::string_view key, bool fallback = false) const;
    bool hasKey(std::string_view key) const;
    bool isSet(std::string_view key) const { return getBoolValue(key); }

    bool setValue(std::string_view key, std::string_view value, Write write = Write::Save);
    bool setValue(std::string_view key, int value, Write write = Write::Save);
    bool setValue(std::string_view key, std::same_as<bool> auto value, Write write = Write::Save) = delete;
    bool setLongValue(std::string_view key, int64_t value, Write write = Write::Save);
    bool setUnsignedLongValue(std::string_view key, uint64_t value, Write write = Write::Save);
    bool setBoolValue(std::string_view key, bool value, Write write = Write::Save);

    bool setValueIfDifferent(std::string_view key, std::string_view value);
    bool setValueIfDifferent(std::string_view key, int value);
    bool setBoolValueIfDifferent(std::string_view key, bool value);

    // Keys of single items: `id` takes the place of the "%s" in `pattern`.

    int getIntValueForFormattedKey(std::string_view pattern, std::string_view id, int fallback = 0) const;
    bool getBoolValueForFormattedKey(std::string_view pattern, std::string_view id, bool fallback = false) const;
    std::string getStringValueForFormattedKey(std::string_view pattern, std::string_view id,
                                              std::string_view fallback = {}) const;
    bool setValueForFormattedKey(std::string_view pattern, std::string_view id, int value);
    bool setBoolValueForFormattedKey(std::string_view pattern, std::string_view id, bool value);
    bool setStringValueForFormattedKey(std::string_view pattern, std::string_view id, std::string_view value);

    /// Without `fromDb` the key comes back at the next start.
    bool removeValue(std::string_view key, bool fromDb = true);

    // The table alone; these leave the memory as it is.

    bool save(std::string_view key, std::string_view value);
    bool deleteFromDb(std::string_view key);
    /// Writes every key, all or none. Deletes nothing.
    bool flush();
    /// Creates the table with its first rows, if it is missing.
    static bool initialize(Db& db);

    /// Replaces the memory by the table, if that can be read.
    bool sync();
    /// Whether the latest `sync` read the table. When it did not, an absent key may be one that could not be read.
    bool wasLoaded() const { return m_bReadTable; }
    /// Whether the latest `sync` had to make the table: "userdata.dat" held no preferences, as at a first start, or
    /// after the file was deleted. A key absent then says nothing of what an earlier start did.
    bool startedEmpty() const { return m_bMadeTable; }
    /// Whether the latest `sync` found the table without a single row, not even those it is made with: they were lost.
    bool foundEmpty() const { return m_bFoundEmpty; }

    // The edition.

    std::string getAppId() const;
    void setAppId(std::string_view code);
    /// Stands in for the stored edition until cleared. Never stored.
    static void setAppIdOverride(std::string_view code);
    static void clearAppIdOverride();
    /// The only test that ignores the override.
    bool isUnknownApp() const;
    bool isSchoolApp() const { return getAppId() == kSchoolApp; }
    bool isHomeApp() const { return getAppId() == kHomeApp; }
    bool isMinecraftHomeApp() const { return getAppId() == kMinecraftHomeApp; }
    bool isIconCodingHomeApp() const { return getAppId() == kIconCodingHomeApp; }
    bool isIconCodingSchoolApp() const { return getAppId() == kIconCodingSchoolApp; }
    bool isIconCodingUnknownApp() const { return getAppId() == kIconCodingUnknownApp; }

    // Settings.

    bool isClassroomMode() const;
    void setClassroomMode(bool enabled);
    bool isDeviceLanguageOverridden() const;
    void setDeviceLanguageOverridden(bool overridden);
    bool isAppLanguageSet() const;
    std::string getAppLanguage() const;
    void setAppLanguage(std::string_view language);
    std::string getPairedDroneName() const;
    void setPairedDroneName(std::string_view name);
    /// The seconds by which the service's clock is ahead.
    int getSkew() const;
    void setSkew(int seconds);
    bool shouldUseOSProxySettings() const;
    void setUseOSProxySettings(bool enabled);

    /// Resets what belonged to the user who was signed in before.
    static void onUserChanged();

    // Install attribution.

    AttributionState getAttributionState() const;
    std::string_view getAttributionStateAsString() const;
    void setAttributionState(AttributionState state);
    bool requiresAttribution() const { return getAttributionState() == AttributionState::Pending; }
    void setInstallTimestampIfFirstInstall();
    int64_t getInstallTimestamp() const;
    int getNumAttributionRequestRetries() const;
    void incNumAttributionRequestRetries();
    IAdData getIAdData() const;
    void setIAdData(const IAdData& data);
    void debugClearAttributionPrefs();

    // The lists of projects and add-ons.

    ActivityType getMyActivityType() const;
    void setMyActivityType(ActivityType type);
    CommunityActivityType getCommunityActivityType() const;
    void setCommunityActivityType(CommunityActivityType type);
    int getNumMyProjectsRequested(int fallback) const;
    void setNumMyProjectsRequested(int count);
    int getNumMyProjectsOnServer(int fallback) const;
    void setNumMyProjectsOnServer(int count);
    int getNumMyMCAddonsRequested(int fallback) const;
    void setNumMyMCAddonsRequested(int count);
    int getNumMyMCAddonsOnServer(int fallback) const;
    void setNumMyMCAddonsOnServer(int count);

    /// Remembers that a class project was opened. Only the latest 24 are kept.
    void setSeenClassProjectId(std::string_view id);
    /// Comma-separated, the oldest first.
    std::string getSeenClassProjectIds() const;
    bool hasSeenClassProjectId(std::string_view id) const;

    /// Access to the Minecraft folder is asked for seven times, or three times after it was once granted.
    bool okToAskForMCPermissions() const;
    void setOkToAskForMCPermisions(bool granted);
    void debugInitMCPermisions();

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    std::optional<std::string> readPreference(std::string_view key) override { return findValue(key); }
    void savePreference(std::string_view key, std::string_view value) override { setValue(key, value, Write::Flush); }

    Values _snapshot() const;
    void _publishSkew() const;
    void _followFolder();

    std::mutex m_folderMutex;  // held while the table of a new folder loads
    std::string m_sFolder;     // the writable folder whose table the memory holds
    bool m_bLoaded = false;
    std::atomic<bool> m_bReadTable = false;
    std::atomic<bool> m_bMadeTable = false;
    std::atomic<bool> m_bFoundEmpty = false;
    mutable std::mutex m_memoryMutex;  // never held while waiting for the database
    Values m_values;
    std::string m_sAppIdOverride;
};

}
