/*
 * Patches a like straight into up to three cached list files: each is read, changed in memory and
 * written back.
 */
#include "data/mcaddons/MCAddonLikes.h"

#include "data/mcaddons/MyMCAddonManager.h"
#include "util/JsonUtils.h"

namespace data {

void recordLikeInCachedLists(const std::string& folder, std::string_view id, bool liked, int likes) {
    if (folder.empty() || id.empty()) return;
    for (const std::string_view name : {MyMCAddonManager::kCommunityListFile, MyMCAddonManager::kUserProfileListFile,
                                        MyMCAddonManager::kMyLikesListFile}) {
        const std::string path = folder + std::string(name);
        util::JsonDocument document;
        // A list that cannot be read or has another shape is skipped, so the remaining files still
        // get the change.
        if (!util::JsonUtils::read(document, path) || !document.IsObject()) continue;
        auto list = document.FindMember("list");
        if (list == document.MemberEnd() || !list->value.IsArray()) continue;
        bool changed = false;
        for (util::JsonValue& entry : list->value.GetArray()) {
            // The loop goes on after a match, so repeated entries of one id all change.
            if (!entry.IsObject() || util::JsonUtils::getString(entry, "id") != id) continue;
            util::JsonUtils::set(entry, "liked", liked, document.GetAllocator());
            util::JsonUtils::set(entry, "likes", likes, document.GetAllocator());
            changed = true;
        }
        if (changed) util::JsonUtils::write(document, path);
    }
}

}
