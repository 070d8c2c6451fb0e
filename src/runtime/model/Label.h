#pragma once

#include <memory>

#include "runtime/model/Block.h"
#include "util/BlockValue.h"

namespace runtime {

class Code;

/// A row of sockets or a literal. A row is a block's own label, a label between containers, or a reporter, which
/// also has a kind. Each socket holds a literal or a reporter.
class Label : public Block {
public:
    /// An empty row.
    static Label* create();
    /// A reporter with its default sockets. One that the catalogue lacks has no sockets and reports nil.
    static Label* create(std::string_view stepName);
    /// A label with a text of its own. Only ("nop", "wrapper", text), the else and else-if lines, takes its sockets
    /// from that text; any other starts with none.
    static Label* create(std::string_view stepName, std::string_view name, std::string_view labelText);
    static Label* createLiteral(BlockValue value);
    /// The same, outside the autorelease pool.
    static engine::Ref<Label> makeLiteral(BlockValue value);

    Label() : Block(BlockType::Label) {}
    explicit Label(std::string_view stepName);
    Label(std::string_view stepName, std::string_view name, std::string_view labelText);
    Label(BlockType type, BlockValue value);
    ~Label() override;

    /// Sockets are always copied, so `deep` makes no difference.
    Label* clone(bool deep = true) const override;
    engine::Ref<Label> makeClone() const;

    bool isLiteral() const { return getBlockType() == BlockType::Literal; }
    /// A literal as it was written; nil for a row.
    const BlockValue& getValue() const { return m_value; }
    /// A literal as a script sees it: "12" is a number here.
    const BlockValue& getNativeValue() const { return m_nativeValue; }
    /// A literal's text, as the name of a variable.
    const Name& getValueAsName() const {
        if (!m_bHasName) {
            m_valueAsName = m_value.getString();
            m_bHasName = true;
        }
        return m_valueAsName;
    }
    /// Changes a literal in place.
    void setValue(BlockValue value);
    const std::string& getLabelText() const { return _findRare() ? _findRare()->labelText : kNoText; }

    /// Gives the label a literal for each socket of a template such as "repeat {number:10}". A template without
    /// sockets changes nothing.
    void parseLabel(std::string_view labelTemplate);

    int getNumSockets() const { return static_cast<int>(m_vSockets.size()); }
    Label* getSocketAt(int index) const { return _at(m_vSockets, index); }
    /// Null puts in an empty text.
    void setSocketAt(int index, Label* socket);
    /// Drops every socket and leaves `count` null ones.
    void setNumSockets(int count);
    /// Inserts an empty text; `index` may be the number of sockets.
    void addSocketAt(int index);
    void removeSocketAt(int index);
    /// Replaces the sockets by the names of those of `other`, as texts.
    void cloneSocketsForFunction(const Label* other);

private:
    friend class Code;

    BlockValue m_nativeValue;
    struct FreeCode {
        void operator()(Code* code) const;
    };

    mutable std::unique_ptr<Code, FreeCode> m_pCode;  // compiled at its first use
    std::vector<engine::Ref<Label>> m_vSockets;
    mutable Name m_valueAsName;
    mutable bool m_bHasName = false;
    BlockValue m_value;
};

}
