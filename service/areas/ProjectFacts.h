#pragma once

// What the lists tell of a project, as its document says it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace service {

/// What the lists and the search keep of a text that a project names itself with, and of its tags; its description
/// may have ten times as much. Far more than anyone types, and small beside the room that the quota counts: a text
/// of megabytes packs into an upload of a few kilobytes, and a list of the child's projects holds each one's name.
inline constexpr std::size_t kMostFactBytes = 1000;
inline constexpr std::size_t kMostDescriptionBytes = 10 * kMostFactBytes;

/// What the lists tell of a project.
struct ProjectFacts {
    std::string name;
    std::string type;
    std::string description;
    std::string tags;  ///< separated by blanks, for the search
    std::string original;
    std::string difficulty;
    std::int64_t levels = 1;
    bool hasNotes = false;
};

/// Reads the facts from the document of an uploaded project as it unpacks, so that neither the document nor a tree of
/// it is ever in memory. A document that is larger than any real project is refused, and so is one that is no object.
/// Its texts are cut between characters to the sizes above.
ProjectFacts projectFactsOf(const std::filesystem::path& upload);

}
