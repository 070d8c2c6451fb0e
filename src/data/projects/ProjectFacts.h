#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/json/JsonFwd.h"

namespace data {

/// Where a project stands in the community's review. The last two are a public project with a later version.
enum class PublishState { Unknown, Pending, Rejected, Published, PublishedAndPending, PublishedAndRejected };

/// Why publishing was declined.
struct ProjectRejection {
    static ProjectRejection read(const util::JsonValue& record);

    std::string title;
    int64_t timestamp = 0;
    std::vector<std::string> reasons;
    std::string message;
};

/// What the service says of a project: the content of "summary.json".
struct ProjectFacts {
    static constexpr int kUnknownCount = -1;

    /// A key that is missing or of another type gives the default. `slocs` and `publishedDate` are not read:
    /// they count only in a remix list.
    static ProjectFacts read(const util::JsonValue& record);

    bool hasNotes = false;
    bool isPublished = false;
    bool isFeatured = false;
    bool liked = false;
    int views = 0;
    int likes = 0;
    int remixes = kUnknownCount;
    int slocs = 0;
    int64_t publishedDate = 0;
    PublishState publishState = PublishState::Unknown;
    std::string projectType;
    std::string difficulty;
    std::string publisherName;
    std::string auth;
    std::string originalId;  ///< of the community project that this is a remix of
    std::string originalProjectName;
    std::string originalPublisherName;
    ProjectRejection rejection;
};

}
