/*
 * Turns a service record into typed facts about a project. `ProjectFacts::read` takes the plain
 * values, looks the publish state up in a table and has `ProjectRejection::read` take the
 * rejection from the same record.
 */
#include "data/projects/ProjectFacts.h"

#include <algorithm>

#include "util/JsonUtils.h"

namespace data {

namespace {

using util::JsonUtils;

struct NamedPublishState {
    std::string_view name;
    PublishState state;
};

constexpr NamedPublishState kPublishStates[] = {
    {"pending", PublishState::Pending},
    {"rejected", PublishState::Rejected},
    {"published", PublishState::Published},
    {"published+pending", PublishState::PublishedAndPending},
    {"published+rejected", PublishState::PublishedAndRejected},
};

// The match is exact and case-sensitive. "published+pending" gives PublishedAndPending, while a
// missing, empty or new name gives Unknown.
PublishState publishStateNamed(std::string_view name) {
    const auto found = std::ranges::find(kPublishStates, name, &NamedPublishState::name);
    return found == std::end(kPublishStates) ? PublishState::Unknown : found->state;
}

}

// The rejection's keys lie beside the project's own, not in an object of their own. Without them
// the texts and reasons are empty, which is no error.
ProjectRejection ProjectRejection::read(const util::JsonValue& record) {
    return {.title = JsonUtils::getString(record, "rejectionTitle"),
            .timestamp = JsonUtils::getLong(record, "rejectionTimestamp"),
            .reasons = JsonUtils::getArrayOfStrings(record, "rejectionReasons"),
            .message = JsonUtils::getString(record, "rejectionMessage")};
}

ProjectFacts ProjectFacts::read(const util::JsonValue& record) {
    // Two defaults differ from the usual zero or empty text: missing "remixes" gives -1, so that
    // unknown stays apart from none, and missing "auth" gives "ok". A ProjectFacts that was not
    // read has an empty `auth`.
    return {.hasNotes = JsonUtils::getBoolean(record, "hasNotes"),
            .isPublished = JsonUtils::getBoolean(record, "isPublished"),
            .isFeatured = JsonUtils::getBoolean(record, "isFeatured"),
            .liked = JsonUtils::getBoolean(record, "liked"),
            .views = JsonUtils::getInteger(record, "views"),
            .likes = JsonUtils::getInteger(record, "likes"),
            .remixes = JsonUtils::getInteger(record, "remixes", kUnknownCount),
            .publishState = publishStateNamed(JsonUtils::getString(record, "publishState")),
            .projectType = JsonUtils::getString(record, "projectType"),
            .difficulty = JsonUtils::getString(record, "difficulty"),
            .publisherName = JsonUtils::getString(record, "publisherName"),
            .auth = JsonUtils::getString(record, "auth", "ok"),
            .originalId = JsonUtils::getString(record, "originalId"),
            .originalProjectName = JsonUtils::getString(record, "originalProjectName"),
            .originalPublisherName = JsonUtils::getString(record, "originalPublisherName"),
            .rejection = ProjectRejection::read(record)};
}

}
