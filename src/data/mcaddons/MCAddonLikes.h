#pragma once

// A like is shown at once and sent; the service's next list says it again. Until then a list that is rebuilt from
// its cache, such as a search the user comes back to, would show the add-on as it was before.

#include <string>
#include <string_view>

namespace data {

/// Writes `liked` and `likes` into the entries with that id of the cached community, profile and likes lists in
/// `folder`, the cache folder of the list that the add-on was shown in. Lists without that id stay as they are.
void recordLikeInCachedLists(const std::string& folder, std::string_view id, bool liked, int likes);

}
