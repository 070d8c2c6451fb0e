/*
 * Gathers the areas into one list, built afresh at each call, whose order matters because tables
 * refer to tables of earlier areas. A new area needs both a declaration here and a place in the
 * list after the areas it builds on.
 */
#include "service/Area.h"

namespace service {

// Each is defined in the file or folder of its name.
Area accountsArea();
Area communityArea();
Area coursesArea();
Area eventsArea();
Area mcaddonsArea();
Area messagesArea();
Area minecraftArea();
Area newsletterArea();
Area packagesArea();
Area pagesArea();
Area projectsArea();
Area signInArea();
Area templatesArea();
Area trackerArea();
Area webAppsArea();

std::vector<Area> allAreas() {
    return {
        // clang-format off
        accountsArea(),
        signInArea(),
        eventsArea(),
        coursesArea(),
        messagesArea(),
        minecraftArea(),
        mcaddonsArea(),
        newsletterArea(),
        pagesArea(),
        projectsArea(),
        communityArea(),
        packagesArea(),
        templatesArea(),
        trackerArea(),
        webAppsArea(),
        // clang-format on
    };
}

}
