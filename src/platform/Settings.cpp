/*
 * Gives out one shared Settings object that every caller reads and changes.
 */
#include "platform/Settings.h"

#include "engine/core/Immortal.h"

namespace platform {

Settings& Settings::current() {
    return engine::immortal<Settings>();
}

}
