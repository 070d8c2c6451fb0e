#include "service/Area.h"

namespace service {

// Each is defined in the file or folder of its name.
Area accountsArea();
Area coursesArea();
Area eventsArea();
Area messagesArea();
Area minecraftArea();
Area newsletterArea();
Area pagesArea();
Area templatesArea();
Area trackerArea();

std::vector<Area> allAreas() {
    return {
        // clang-format off
        accountsArea(),
        eventsArea(),
        coursesArea(),
        messagesArea(),
        minecraftArea(),
        newsletterArea(),
        pagesArea(),
        templatesArea(),
        trackerArea(),
        // clang-format on
    };
}

}
