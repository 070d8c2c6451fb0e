#pragma once

#include "editor/blocks/RenderBlock.h"

namespace runtime {
class Label;
}

namespace editor {

/// Hears what the script canvas changed in the program: the project editor, which records each change for undo, and
/// the puzzle's help overlay.
class CodeListener {
public:
    virtual void detachBlock(AttachSpecs specs, runtime::Block* block) = 0;
    /// A block that became a script of its own comes with no target.
    virtual void attachBlock(AttachSpecs specs, runtime::Block* block) = 0;
    virtual void valueChanged(runtime::Label* label, runtime::BlockValue* value) = 0;

protected:
    ~CodeListener() = default;
};

/// One registration of a listener, so that a list of them can be held like any other object.
class CodeListenerObject : public engine::Object {
public:
    static CodeListenerObject* create(CodeListener* listener) { return engine::create<CodeListenerObject>(listener); }
    explicit CodeListenerObject(CodeListener* listener) : m_pListener(listener) {}

    CodeListener* m_pListener;
};

}
