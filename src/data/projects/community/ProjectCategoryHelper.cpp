/*
 * Fetches subcategories in two steps that meet in the cache: one call asks the service for them,
 * and a later one reads them from the category's cached list reply. Both start from `wholeList`,
 * which makes them agree on the folder; a change to the id or kind on one side alone would make
 * the reader look elsewhere.
 */
#include "data/projects/community/ProjectCategoryHelper.h"

#include <algorithm>

#include "data/projects/ProjectWithCallback.h"
#include "data/storage/Prefs.h"
#include "util/JsonUtils.h"

namespace data {

namespace {

using util::JsonUtils;

ProjectCategory* wholeList(ProjectCategoryHelper::List list) {
    ProjectCategory* category = ProjectCategory::create();
    // The id stays empty, so the cache folder is the root of all explore or all best-of lists.
    category->setBestOfVexlor(list == ProjectCategoryHelper::List::BestOf);
    return category;
}

}

std::vector<ProjectCategoryData> ProjectCategoryHelper::getSubcategories(const util::JsonValue& reply) {
    const util::JsonValue& aggregation = *JsonUtils::getObject(*JsonUtils::getObject(reply, "aggs"), "subcat");
    std::vector<ProjectCategoryData> subcategories;
    for (const util::JsonValue& bucket : JsonUtils::getArray(aggregation, "buckets")->GetArray()) {
        ProjectCategoryData subcategory{.key = JsonUtils::getString(bucket, "key"),
                                        .name = JsonUtils::getString(bucket, "name"),
                                        .img = JsonUtils::getString(bucket, "img")};
        // The key is what the preference stores, so a bucket without one is of no use, nor is one
        // without a name. A missing picture is accepted.
        if (!subcategory.key.empty() && !subcategory.name.empty()) subcategories.push_back(std::move(subcategory));
    }
    return subcategories;
}

engine::Ref<ProjectWithCallback> ProjectCategoryHelper::createRetainAndSyncSubCategories(
    engine::Callback<engine::Object*> callback, List list) {
    ProjectCategory* category = wholeList(list);
    category->setResponseHasSubCategories();
    category->setAggs("subcat");
    // No projects are wanted with the subcategories. An explore list then asks for "0", but a
    // best-of list ignores the size and asks for its usual 12.
    category->setPageSize(0);

    engine::Ref handle = ProjectWithCallback::create();
    // The callback must be in place before the sync starts, or an early answer would find nobody
    // to tell.
    handle->setCallback(std::move(callback));
    handle->syncSampleList(category);
    return handle;
}

void ProjectCategoryHelper::clearCallbacks(ProjectWithCallback* handle) {
    // Only the callback is dropped; nothing here stops the request itself.
    if (handle) handle->setCallback({});
}

std::vector<ProjectCategoryData> ProjectCategoryHelper::getSubcategoriesAndInitSavedSubcat(List list) {
    std::vector<ProjectCategoryData> subcategories = wholeList(list)->getSubcategories();
    updateLastSubcategory(kLastSubcategoryKey, subcategories);
    return subcategories;
}

void ProjectCategoryHelper::updateLastSubcategory(std::string_view key,
                                                  const std::vector<ProjectCategoryData>& subcategories) {
    Prefs* prefs = Prefs::prefs();
    const std::optional<std::string> stored = prefs->findValue(key);
    // With a and b on offer, a stored b stays untouched, while a stored c or no stored value
    // becomes a, the first in the reply.
    if (subcategories.empty()) {
        prefs->removeValue(key, false);  // the choice is back at the next start, when the list may be too
    } else if (!stored) {
        prefs->setValue(key, subcategories.front().key);
    } else if (std::ranges::find(subcategories, *stored, &ProjectCategoryData::key) == subcategories.end()) {
        prefs->setValue(key, subcategories.front().key, Prefs::Write::Flush);
    }
}

}
