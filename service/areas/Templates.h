#pragma once

// The templates of the workshop's categories, which the content brings. The community serves them on the same
// addresses as the projects of its users.

#include <optional>

#include "service/Area.h"
#include "service/support/Archive.h"

namespace service {

/// Whether the category is one of the template lists ("explore", "bestofvexlor" and their subcategories).
bool isOfferCategory(std::string_view category);
/// The list of a template category, with its subcategories for "&aggs=subcat".
Reply offerList(const Request& request, Store& store);
/// The files of an offer by their paths inside its folder; nothing when there is no such offer.
std::optional<Archive> offerFiles(const Store& store, std::string_view id);

}
