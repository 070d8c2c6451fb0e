#pragma once

#include "data/projects/community/ProjectCategory.h"
#include "engine/core/Callback.h"

namespace data {

class ProjectWithCallback;

/// Fetches and reads the subcategories of the best-of and explore lists, and remembers the one chosen last.
class ProjectCategoryHelper {
public:
    enum class List { Explore, BestOf };

    static constexpr std::string_view kLastSubcategoryKey = "app.bestofvexlor_lastsubcat";

    /// Those of a list reply, in its order.
    static std::vector<ProjectCategoryData> getSubcategories(const util::JsonValue& reply);

    /// Asks the service. Once `callback` was told, `getSubcategoriesAndInitSavedSubcat` has the answer.
    static engine::Ref<ProjectWithCallback> createRetainAndSyncSubCategories(engine::Callback<engine::Object*> callback,
                                                                             List list);
    /// For a caller that leaves before the reply. Takes null too.
    static void clearCallbacks(ProjectWithCallback* handle);

    static std::vector<ProjectCategoryData> getSubcategoriesAndInitSavedSubcat(List list);
    /// Sees to it that the preference names one of `subcategories`.
    static void updateLastSubcategory(std::string_view key, const std::vector<ProjectCategoryData>& subcategories);
};

}
