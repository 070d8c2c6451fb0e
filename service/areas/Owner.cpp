#include "service/areas/Owner.h"

namespace service {

std::string ownerOf(const Request& request, Store&) {
    return "install:" + request.installId();
}

}
