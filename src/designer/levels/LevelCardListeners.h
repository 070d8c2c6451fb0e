#pragma once

// Whom the level cards of the level navigator tell of taps and of the operations picked on their backs.

namespace appui {

/// What a button on the back of a level card stands for; the button's tag is its code.
struct LevelOpType {
    enum TLevelOpType : int {
        Edit = 0,
        Duplicate = 1,
        Delete = 2,
        Rename = 3,
        DeleteNotAllowed = 4,  ///< the first level's, which cannot be deleted
    };
};

class VexlorLevelCardListener {
public:
    virtual void onCardTouched(int levelId) = 0;
    virtual void onCardMenuItemSelected(int levelId, int operation) = 0;

protected:
    ~VexlorLevelCardListener() = default;
};

class VexlorCreateLevelCardListener {
public:
    virtual void onCreateLevelCardTouched() = 0;

protected:
    ~VexlorCreateLevelCardListener() = default;
};

}
