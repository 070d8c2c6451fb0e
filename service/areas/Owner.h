#pragma once

#include "service/Area.h"

namespace service {

/// The key under which the caller's things are kept.
std::string ownerOf(const Request& request, Store& store);

}
