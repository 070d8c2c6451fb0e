#pragma once

namespace editor {

class DragObject;

/// Whom the tutorial window tells of code that was dropped onto it, which it throws away.
class TutorialToolWindowListener {
public:
    virtual void onTutorialToolWindowCodeDropped(DragObject* drag) = 0;

protected:
    ~TutorialToolWindowListener() = default;
};

}
