#pragma once

// Sharing a file with another app and saving a photo, as a desktop can: the file goes into the user's download
// folder, and the app hears so in the next frame.

#include <string>
#include <string_view>

#include "desktop/java/Device.h"

namespace desktop::Sharing {

/// The report names Minecraft as the app that took the file, or "_cantshare" when it could not be copied.
bool shareMCAddon(const Device& device, const std::string& path);
bool shareMCWorld(const Device& device, const std::string& path);
void saveToPhotos(const Device& device, const std::string& path);

/// Copies the file into the download folder under a name that is free there, with `extension` (".png") in place of
/// its own when one is given. Empty when that failed.
std::string copyToDownloads(const Device& device, const std::string& path, std::string_view extension = {});

}
