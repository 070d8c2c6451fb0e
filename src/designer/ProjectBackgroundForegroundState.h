#pragma once

#include <cstdint>
#include <string>

namespace editor {

/// What was open in the project editor when the app went to the background, so that a reopened editor shows it again.
struct ProjectBackgroundForegroundState {
    std::string actorName;      ///< the selected actor's label; empty for the stage
    std::string costumeName;    ///< the picture open in the paint editor
    uint32_t levelId = 0;       ///< the level being edited
    bool reopen = false;        ///< the paint editor was open and is to be opened again
    bool showingCode = false;   ///< the code was shown rather than the stage
    bool changed = false;       ///< there were changes that the user had not saved: the save in between is not theirs
    std::string chosenVersion;  ///< where what the user last chose to keep lies aside, when such a save put it there
};

}
