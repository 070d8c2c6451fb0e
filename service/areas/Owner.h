#pragma once

#include "service/Area.h"

namespace service {

/// The key under which the caller's things are kept: the user's, or when signed out the installation's.
std::string ownerOf(const Request& request, Store& store);

}
