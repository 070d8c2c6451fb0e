#pragma once

#include <string>

namespace editor {

class Draggable;

/// What the trash needs of the editor around it: which view is the palette, and that the palette lists what exists.
class TrashListener {
public:
    virtual bool isPalette(const Draggable* view) = 0;
    /// A variable or list was undefined: the palette shows its category again.
    virtual void variableUndefined(const std::string& name) = 0;
    /// A function was undefined: the palette forgets its call block.
    virtual void functionUndefined(const std::string& name) = 0;

protected:
    ~TrashListener() = default;
};

}
