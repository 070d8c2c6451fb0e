#pragma once

#include "desktop/java/SystemDialogs.h"

namespace desktop {

/// The Java part's picture and sound pickers.
namespace Pickers {

/// Writes the chosen picture to `target` as a PNG and reports its size.
void pickImage(SystemDialogs& dialogs, const std::string& target);

/// Reports a copy of the chosen sound, since the app moves the file that it is given.
void pickSound(SystemDialogs& dialogs);

}

}
