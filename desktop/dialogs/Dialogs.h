#pragma once

// The dialogs of vexlor-dialog. Each runs until the user is done with it.

#include <initializer_list>
#include <optional>
#include <string>

#include "desktop/dialogs/Protocol.h"

namespace desktop {

/// Sends a line to the host.
void tellHost(std::string_view word, std::string value);

/// The path of the chosen file.
std::optional<std::string> runFileChooser(const char* title, std::initializer_list<const char*> mimeTypes);

/// Shows the page that the host describes on standard input. Gives the address that ended it.
std::optional<std::string> runPageWindow();

}
