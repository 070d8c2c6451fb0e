/*
 * Views and events are built as small field maps that _send turns into one form for the courier.
 * An event's arguments are encoded on their own first, so that they fit into the single field e_n.
 */
#include "desktop/java/Tracker.h"

#include "data/net/Query.h"
#include "entry/NativeEntry.h"

namespace desktop {

namespace {

std::string encode(const engine::java::Map& fields) {
    data::Query query;
    for (const auto& [name, value] : fields) query.add(name, value);
    return query.str();
}

}

void Tracker::logView(const std::string& name) {
    _send({{"action_name", name}});
}

void Tracker::logEventWithArgs(const std::string& name, const engine::java::Map& args) {
    _send({{"e_c", entry::getAppId()}, {"e_a", name}, {"e_n", encode(args)}});
}

void Tracker::_send(const engine::java::Map& fields) {
    m_courier.send(
        {.url = entry::getApiUrl(), .form = fmt::format("idsite={}&rec=1&{}", entry::getSiteId(), encode(fields))});
}

}
