#pragma once

// The walkers of `Block::visitBlock`.

#include <string>

namespace runtime {

class Block;
class Label;
class Runtime;

class BlockVisitor {
public:
    virtual ~BlockVisitor() = default;

    /// True stops the walk.
    virtual bool visit(Block&) { return false; }
    /// A literal socket of `row` that is kept as its value. This gives it a label object and visits that; a walker
    /// that needs no object, or looks for what only an object holds, reads the value instead.
    virtual bool visitLiteral(Label& row, int index);

    // For a caller that walks the tree itself and wants its shape; `visitBlock` calls only `visit`.
    virtual void startLabel() {}
    virtual void endLabel() {}
    virtual void startContainerLabel() {}
    virtual void endContainerLabel() {}
    virtual void startContainer() {}
    virtual void endContainer() {}
    virtual void startNext() {}
};

/// Finds the largest web id, which is negative when no block has one.
class MaxIdBlockVisitor : public BlockVisitor {
public:
    bool visit(Block& block) override;
    bool visitLiteral(Label&, int) override { return false; }  // it has no id
    int getMaxId() const { return m_iMaxId; }

private:
    int m_iMaxId = -100;
};

/// Gives every block without a web id the runtime's next one.
class AssignIdBlockVisitor : public BlockVisitor {
public:
    explicit AssignIdBlockVisitor(Runtime& runtime) : m_runtime(runtime) {}
    bool visit(Block& block) override;

private:
    Runtime& m_runtime;
};

class ClearIdBlockVisitor : public BlockVisitor {
public:
    bool visit(Block& block) override;
};

/// Spells out the kinds and literals of a program.
class CodeSignatureBlockVisitor : public BlockVisitor {
public:
    bool visit(Block& block) override;
    bool visitLiteral(Label& row, int index) override;
    void startLabel() override { m_sSignature += '('; }
    void endLabel() override { m_sSignature += ')'; }
    void startContainerLabel() override { m_sSignature += '('; }
    void endContainerLabel() override { m_sSignature += ')'; }
    void startContainer() override { m_sSignature += '{'; }
    void endContainer() override { m_sSignature += '}'; }
    void startNext() override { m_sSignature += ';'; }

    const std::string& getSignature() const { return m_sSignature; }

private:
    std::string m_sSignature;
};

}
