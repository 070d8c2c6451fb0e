#pragma once

#include "service/Area.h"

namespace service {

/// The key under which the caller's things are kept: the user's, or when signed out the installation's.
std::string ownerOf(const Request& request, Store& store);

/// Whose room on the disk what an owner keeps takes: the user's own, or for a signed-out installation the room of its
/// address, which all of that address's installations share, since a device may say it is any installation.
std::string roomOf(const Request& request, const std::string& owner);

}
