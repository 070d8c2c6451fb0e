#include "service/Area.h"

namespace service {

// Each is defined in the file or folder of its name.
Area accountsArea();
Area communityArea();
Area coursesArea();
Area eventsArea();
Area messagesArea();
Area minecraftArea();
Area newsletterArea();
Area packagesArea();
Area pagesArea();
Area projectsArea();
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
        projectsArea(),
        communityArea(),
        packagesArea(),
        templatesArea(),
        trackerArea(),
        // clang-format on
    };
}

}
