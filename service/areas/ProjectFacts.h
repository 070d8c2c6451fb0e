#pragma once

// What the lists tell of a project, as its document says it.

#include <cstdint>
#include <filesystem>
#include <string>

namespace service {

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
ProjectFacts projectFactsOf(const std::filesystem::path& upload);

}
