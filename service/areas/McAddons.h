#pragma once

#include "service/Area.h"

namespace service {

/// The search suggestions among the community's add-ons ("type" "mcaddon").
Reply mcaddonSuggestions(const Request& request, Store& store);

}
