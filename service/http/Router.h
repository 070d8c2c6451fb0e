#pragma once

#include "service/Area.h"

#include <exception>

namespace service {

/// Takes a request to its handler and turns whatever goes wrong there into an error reply. Knows nothing of sockets.
class Router {
public:
    /// Of two routes that both fit a request, the earlier one wins.
    Router(Store& store, std::span<const Area> areas);

    Reply answer(Request request) const;
    /// The answer to a full disk, which the log hears of each time.
    Reply diskFull(const std::exception& error) const;

private:
    const Route& _routeOf(const Request& request) const;

    Store& m_store;
    std::vector<Route> m_vRoutes;
};

}
