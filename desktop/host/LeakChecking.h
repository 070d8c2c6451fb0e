#pragma once

namespace desktop {

/// Makes the libraries that are now loaded stay until the process ends. The GL driver is otherwise unloaded with the
/// last window, and the leak checker then reports the driver's own tables, without being able to name their owner.
void keepLibrariesLoaded();

}
