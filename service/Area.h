#pragma once

#include "service/http/Reply.h"
#include "service/http/Request.h"
#include "service/store/Store.h"

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace service {

/// Answers one request, inside one transaction. Throw `ApiError` to refuse it.
using Handler = std::function<Reply(const Request&, Store&)>;

struct Route {
    Method method;
    std::string path;  ///< exact, or a prefix followed by "*"; `Request::tail` is then the rest
    Handler handler;
};

/// A job for whoever runs the service: `vexlor-service --data DIR NAME ARGUMENTS...`, inside one transaction.
struct Command {
    std::string name;
    std::string help;
    std::function<void(Store&, std::span<const std::string> arguments, std::ostream& out)> run;
};

/// One subject of the service with all that belongs to it. Each lives in `areas/` and is listed in `allAreas`.
struct Area {
    std::string name;
    /// The history of its tables. Once released a step stays as it is; a change is a new step at the end.
    std::vector<Sql> migrations{};
    std::vector<Route> routes{};
    /// Loads the content folder that has the area's name: at first start, and again whenever that folder has changed.
    std::function<void(Store&)> seed{};
    std::vector<Command> commands{};
    /// Statements that list, in their first column, every blob that the area's rows name (an empty text names none).
    /// A file among the blobs that none of them lists is taken for one that a killed process left, and swept.
    std::vector<Sql> blobs{};
    /// Deletes what the area keeps under the owner key of an account that is being deleted.
    std::function<void(Store&, const std::string& owner)> forget{};
};

/// The areas of the service, each after those whose tables it refers to.
std::vector<Area> allAreas();

}
