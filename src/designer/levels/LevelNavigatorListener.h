#pragma once

namespace vxlrapp::editor {

/// Whom the level navigator tells which level to edit when it closes.
class LevelNavigatorListener {
public:
    /// A level card was tapped.
    virtual void onLevelNavigstorEditLevel(int levelId) = 0;
    /// Back: the level being edited, or its neighbour when it was deleted.
    virtual void onLevelNavigatorBack(int levelId) = 0;

protected:
    ~LevelNavigatorListener() = default;
};

}
