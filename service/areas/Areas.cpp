#include "service/Area.h"

namespace service {

// Each is defined in the file or folder of its name.
Area accountsArea();
Area eventsArea();
Area messagesArea();
Area newsletterArea();
Area pagesArea();
Area templatesArea();
Area trackerArea();

std::vector<Area> allAreas() {
    return {
        // clang-format off
        accountsArea(),
        eventsArea(),
        messagesArea(),
        newsletterArea(),
        pagesArea(),
        templatesArea(),
        trackerArea(),
        // clang-format on
    };
}

}
