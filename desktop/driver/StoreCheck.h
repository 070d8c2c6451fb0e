#pragma once

// Whether what the user has made and learnt can still be read: every project folder and the course progress.

#include <map>
#include <string>
#include <vector>

namespace desktop {

struct StoreReport {
    /// The folders of the projects directory, by id: true when the project opens.
    std::map<std::string, bool> projects;
    /// Listed but not downloaded; these open once they come down.
    std::vector<std::string> placeholders;
    /// The user-data database passes its own check, and every tutorial's progress file parses.
    bool progressReadable = true;
    std::vector<std::string> progressFaults;
    /// How far the learner has come in the courses: modules completed and the stars they earned.
    int modulesCompleted = 0;
    int stars = 0;

    std::vector<std::string> damaged() const;
};

/// A project opens when its document and those of its levels parse as objects, as the editor reads them.
bool projectOpens(const std::string& dir);

StoreReport inspectStore();

}
