/*
 * Finds the route for a request, runs its handler inside a transaction of the store and then cuts
 * the reply to the part that a resumed download asks for. Exceptions from any of these steps end
 * as error replies in `answer`, so a handler may simply throw.
 */
#include "service/http/Router.h"

#include "service/support/Files.h"
#include "service/support/Log.h"

#include <fmt/format.h>

namespace service {
namespace {

bool fits(std::string_view pattern, std::string_view path) {
    return pattern.ends_with('*') ? path.starts_with(pattern.substr(0, pattern.size() - 1)) : path == pattern;
}

/// A download that broke off asks for the rest with "app__range".
void resume(const Request& request, Reply& reply) {
    if (request.method != Method::Get || reply.status != Status::Ok) return;
    const std::int64_t offset = request.integer("app__range");
    // An offset equal to the size is allowed and leaves an empty body. `std::cmp_greater` compares
    // signed with unsigned without converting either.
    if (offset < 0 || std::cmp_greater(offset, reply.body.size())) {
        throw ApiError(Status::RangeNotSatisfiable, "The download is not that long.");
    }
    reply.body.skip(static_cast<std::uint64_t>(offset));
}

}

Router::Router(Store& store, std::span<const Area> areas) : m_store(store) {
    // The order of the areas, and of the routes within each, is kept, because the search takes the
    // first fit.
    for (const Area& area : areas) m_vRoutes.insert(m_vRoutes.end(), area.routes.begin(), area.routes.end());
}

Reply Router::answer(Request request) const {
    try {
        const Route& route = _routeOf(request);
        if (route.path.ends_with('*')) request.tail = request.path.substr(route.path.size() - 1);
        Reply reply;
        m_store.transaction([&] { reply = route.handler(request, m_store); });
        resume(request, reply);
        return reply;
    } catch (const ApiError& error) {
        return Reply::error(error.status(), error.what());
    } catch (const std::exception& error) {
        if (isDiskFull(error)) return diskFull(error);
        // Only the path is logged: a query may hold a token.
        logLine("{:?} failed: {}", request.path, error.what());
        return Reply::error(Status::InternalError, "Please try again later.");
    }
}

Reply Router::diskFull(const std::exception& error) const {
    // Each time, so that whoever keeps the service sees when it happened and whether it still does.
    logLine(
        "the disk is full ({}). Until there is room, every request that would keep something is refused, and the "
        "devices keep their users' work.",
        error.what());
    return Reply::diskFull();
}

const Route& Router::_routeOf(const Request& request) const {
    bool pathIsKnown = false;
    for (const Route& route : m_vRoutes) {
        if (!fits(route.path, request.path)) continue;
        if (route.method == request.method) return route;
        // The search goes on, since a later route may take the same path with the right method.
        pathIsKnown = true;
    }
    if (pathIsKnown) throw ApiError(Status::MethodNotAllowed, "This address takes another kind of request.");
    throw ApiError(Status::NotFound, "There is nothing at this address.");
}

}
