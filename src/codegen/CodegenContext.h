#pragma once

// What the board compiler knows about the code around the block it compiles: the script or function whose locals
// it fills, the loop that "break" leaves, a stretch that must not yield, a configuration script.

#include <map>
#include <string>

class CodegenLabel;

enum CodegenContext_t : int {
    CONTEXT_LOCALS = 0,
    CONTEXT_SCRIPT = 1,
    CONTEXT_FUNCTION = 2,
    CONTEXT_LOOP = 3,
    CONTEXT_BLOCKING = 4,
    CONTEXT_CONFIG = 5,
};

class CodegenContext {
public:
    CodegenContext() = default;
    CodegenContext(const CodegenContext&) = delete;
    CodegenContext& operator=(const CodegenContext&) = delete;
    virtual ~CodegenContext() = default;
    virtual CodegenContext_t getType() const { return CONTEXT_LOCALS; }
};

/// Names numbered from 0 in the order they were first added.
class NameIndex {
public:
    /// False, and the old number kept, for a name that is there already.
    bool add(const std::string& name);
    bool contains(const std::string& name) const { return m_indexes.contains(name); }
    int indexOf(const std::string& name) const;
    int count() const { return static_cast<int>(m_indexes.size()); }

private:
    std::map<std::string, int> m_indexes;
};

class ContextLocalVar : public CodegenContext {
public:
    void addLocalVar(const std::string& name);
    bool localVarExists(const std::string& name) const { return m_locals.contains(name); }
    /// -1, and a line in the log, for an unknown name.
    int getLocalVarIndex(const std::string& name) const;
    int getLocalVarsCount() const { return m_locals.count(); }

private:
    NameIndex m_locals;
};

class ContextScript : public ContextLocalVar {
public:
    CodegenContext_t getType() const override { return CONTEXT_SCRIPT; }
};

class ContextFunction : public ContextLocalVar {
public:
    CodegenContext_t getType() const override { return CONTEXT_FUNCTION; }
    void addParam(const std::string& name);
    bool paramExists(const std::string& name) const { return m_params.contains(name); }
    int getParamIndex(const std::string& name) const;
    int getParamsCount() const { return m_params.count(); }
    bool hasFunctionLastReturn() const { return m_bLastReturn; }
    void setHasFunctionLastReturn(bool value) { m_bLastReturn = value; }

private:
    NameIndex m_params;
    bool m_bLastReturn = false;
};

class ContextLoop : public CodegenContext {
public:
    CodegenContext_t getType() const override { return CONTEXT_LOOP; }
    void setLoopLabelBreak(CodegenLabel* label) { m_pBreak = label; }
    CodegenLabel* getLoopLabelBreak() const { return m_pBreak; }
    void setLoopLabelContinue(CodegenLabel* label) { m_pContinue = label; }
    CodegenLabel* getLoopLabelContinue() const { return m_pContinue; }

private:
    CodegenLabel* m_pBreak = nullptr;
    CodegenLabel* m_pContinue = nullptr;
};

/// Code inside it runs without yielding to other scripts.
class ContextBlocking : public CodegenContext {
public:
    CodegenContext_t getType() const override { return CONTEXT_BLOCKING; }
};

/// Marks a configuration script. The configure blocks keep their values in the compiler; the passcode here is the
/// setting that a board without a configured passcode is expected to answer to, and it never goes into a package.
class ContextConfig : public CodegenContext {
public:
    explicit ContextConfig(std::string passcode) : m_sBoardPasscode(std::move(passcode)) {}
    CodegenContext_t getType() const override { return CONTEXT_CONFIG; }
    const std::string& getBoardName() const { return m_sBoardName; }
    void setBoardName(std::string name) { m_sBoardName = std::move(name); }
    const std::string& getBoardPasscode() const { return m_sBoardPasscode; }
    void setBoardPasscode(std::string passcode) { m_sBoardPasscode = std::move(passcode); }

private:
    std::string m_sBoardName;
    std::string m_sBoardPasscode;
};
