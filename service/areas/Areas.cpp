#include "service/Area.h"

namespace service {

// Each is defined in the file or folder of its name.
Area eventsArea();
Area newsletterArea();
Area pagesArea();
Area trackerArea();

std::vector<Area> allAreas() {
    return {
        eventsArea(),
        newsletterArea(),
        pagesArea(),
        trackerArea(),
    };
}

}
