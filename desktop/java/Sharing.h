#pragma once

// The services that Android lacks, offered by the desktop with every feature switched on: sharing a file and saving a
// picture to the photos both copy it into the user's download folder, and the clipboard is the desktop's own.

#include <string>

namespace desktop::Sharing {

/// What a share report names as the app that took the file: a copy handed to another program.
inline constexpr std::string_view kCopiedTarget = "com.apple.UIKit.activity.RemoteOpenInApplication-ByCopy";

/// $XDG_DOWNLOAD_DIR, else "Downloads" in the home folder, with a slash at the end.
std::string downloadFolder();
/// Copies the file into the download folder under its own name; the copy's path, or empty when that failed.
std::string copyToDownloads(const std::string& path);

/// Each defines the host's method for the library, which does nothing unless every feature is on.
void define();

}
