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
    const BlockValue& getValue() const { return m_pLiteral ? m_pLiteral->value : _nil(); }
    /// A literal as a script sees it: "12" is a number here.
    const BlockValue& getNativeValue() const { return m_pLiteral ? m_pLiteral->native : _nil(); }
    /// A literal's text, as the name of a variable.
    const Name& getValueAsName() const {
        if (!m_pLiteral) return _noName();
        if (!m_pLiteral->hasName) {
            m_pLiteral->name = m_pLiteral->value.getString();
            m_pLiteral->hasName = true;
        }
        return m_pLiteral->name;
    }
    /// Changes a literal in place.
    void setValue(BlockValue value);
    const std::string& getLabelText() const { return _findRare() ? _findRare()->labelText : kNoText; }

    /// Gives the label a literal for each socket of a template such as "repeat {number:10}". A template without
    /// sockets changes nothing.
    void parseLabel(std::string_view labelTemplate);

    int getNumSockets() const { return static_cast<int>(m_vSockets.size()); }
    /// The socket as a label. A literal kept as its value gets a label object here, which it keeps from then on.
    Label* getSocketAt(int index) const;
    /// The socket's label if it has one already (a reporter, or a literal with an object): no object is made.
    Label* findSocketAt(int index) const {
        return static_cast<size_t>(index) < m_vSockets.size() ? m_vSockets[static_cast<size_t>(index)].label.get()
                                                              : nullptr;
    }
    /// Whether the socket holds a literal, with or without an object.
    bool isLiteralAt(int index) const;
    /// The literal in a socket as it was written; nil for a reporter or a missing socket.
    const BlockValue& getLiteralAt(int index) const;
    /// Null puts in an empty text.
    void setSocketAt(int index, Label* socket);
    /// Puts in a literal, kept as its value.
    void setLiteralAt(int index, BlockValue value);
    /// Drops every socket and leaves `count` null ones.
    void setNumSockets(int count);
    /// Inserts an empty text; `index` may be the number of sockets.
    void addSocketAt(int index);
    void removeSocketAt(int index);
    /// Replaces the sockets by the names of those of `other`, as texts.
    void cloneSocketsForFunction(const Label* other);

    /// The bytes of a socket in its row's array, and those that a literal's own part adds to its label object.
    static size_t socketBytes() { return sizeof(Socket); }
    static size_t literalBytes() { return sizeof(Literal); }

private:
    friend class Code;

    /// A literal is kept as its value, without a label object of its own, until someone asks for it as a label, or
    /// it has what only an object holds (flags, an id, or nil as its value). A missing socket has neither.
    struct Socket {
        mutable engine::Ref<Label> label;
        mutable BlockValue value;  // nil while there is a label

        bool isBare() const { return !label && !value.isNil(); }
    };

    static Socket _bare(BlockValue value);
    /// A literal whose copy needs no object: what it has besides its value, it shares with a bare one.
    bool _isPlainLiteral() const;
    static Socket _held(engine::Ref<Label> label) { return {std::move(label), {}}; }

    /// What only a literal has.
    struct Literal {
        BlockValue value;
        BlockValue native;
        Name name;  // its text, made at the first use
        bool hasName = false;
    };
    static const BlockValue& _nil();
    static const Name& _noName();

    std::vector<Socket> m_vSockets;
    std::unique_ptr<Literal> m_pLiteral;
};

}
