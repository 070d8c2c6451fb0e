#pragma once

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "runtime/model/Label.h"
#include "runtime/scheduler/Code.h"

namespace runtime {

/// The sockets of the block whose step is running.
///
/// Every reader evaluates its socket, anew at each call, and a missing socket is nil. A socket can run any code, so
/// read them in order, one statement each (or with `numbers`), and before taking pointers to variables or items.
class Args {
public:
    /// The sockets of `label`, compiled.
    Args(Script& script, Block& block, const Label* label)
        : Args(script, block, label, label ? Code::of(*label).sockets() : std::span<const Expr>()) {}
    Args(Script& script, Block& block, const Label* label, std::span<const Expr> sockets)
        : m_script(script), m_block(block), m_pLabel(label), m_sockets(sockets) {}

    /// A reporter's result, or a literal in its native type.
    static BlockValue evaluate(Script& script, Label* socket) {
        return socket ? Code::of(*socket).root()(script) : BlockValue();
    }

    /// The command or the reporter itself, for its name and its containers.
    Block& block() const { return m_block; }
    int size() const { return static_cast<int>(m_sockets.size()); }
    /// Unevaluated: the socket's label, null when it is missing or a literal that its row keeps as a value.
    Label* findSocket(int index) const { return m_pLabel ? m_pLabel->findSocketAt(index) : nullptr; }
    /// Whether the socket is a literal, with a label or without.
    bool isLiteral(int index) const { return m_pLabel && m_pLabel->isLiteralAt(index); }
    /// A literal socket as it was written, unevaluated; nil for any other.
    const BlockValue& literal(int index) const { return m_pLabel ? m_pLabel->getLiteralAt(index) : kNil; }
    /// A literal's text as a name, as the name of a variable: made at the first call and kept with the code.
    const Name& literalName(int index) const;

    BlockValue value(int index) const {
        return static_cast<size_t>(index) < m_sockets.size() ? m_sockets[static_cast<size_t>(index)](m_script)
                                                             : BlockValue();
    }
    /// NaN for a text that is no number.
    double number(int index) const { return value(index).getDouble(); }
    /// Truncates and saturates.
    int integer(int index) const { return value(index).getInteger(); }
    bool boolean(int index) const { return value(index).getBoolean(); }
    std::string text(int index) const { return value(index).getString(); }

    /// Nothing for NaN and the infinities: `if (const auto x = args.finite(0)) moveTo(*x);`
    std::optional<double> finite(int index) const {
        const double result = number(index);
        return std::isfinite(result) ? std::optional(result) : std::nullopt;
    }

    /// Neighbouring sockets, in order: `const auto [x, y] = args.numbers<2>();`
    template <size_t Count>
    std::array<double, Count> numbers(int first = 0) const {
        std::array<double, Count> result;
        for (double& each : result) each = number(first++);
        return result;
    }

    /// The same, or nothing unless all are finite.
    template <size_t Count>
    std::optional<std::array<double, Count>> finiteNumbers(int first = 0) const {
        const auto result = numbers<Count>(first);
        for (const double each : result) {
            if (!std::isfinite(each)) return std::nullopt;
        }
        return result;
    }

    /// The sockets from `first` to the last.
    std::vector<std::string> texts(int first = 0) const;
    /// The sockets from `first` up to but not including `end`, run together; no longer than a text may grow.
    std::string joinedText(int first, int end) const;

private:
    Script& m_script;
    Block& m_block;
    const Label* m_pLabel;
    std::span<const Expr> m_sockets;
    static inline const BlockValue kNil;
    static inline const Name kNoName;
};

}
