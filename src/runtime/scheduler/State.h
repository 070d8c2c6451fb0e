#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "runtime/scheduler/Chain.h"

namespace runtime {

class Block;

/// What a block keeps between the calls of its step: any one struct, or nothing.
class StepData {
public:
    /// Null unless a `T` is held.
    template <class T>
    T* get() const {
        return m_pBox && m_pBox->tag == &Box<T>::kTag ? &static_cast<Box<T>&>(*m_pBox).value : nullptr;
    }

    template <class T>
    T& set(T value) {
        m_pBox = std::make_unique<Box<T>>(std::move(value));
        return *get<T>();
    }

    explicit operator bool() const { return m_pBox != nullptr; }
    void reset() { m_pBox.reset(); }

private:
    struct AnyBox {
        explicit AnyBox(const char* tag) : tag(tag) {}
        virtual ~AnyBox() = default;

        const char* tag;
    };

    template <class T>
    struct Box final : AnyBox {
        static constexpr char kTag = 0;  // its address stands for the type

        explicit Box(T value) : AnyBox(&kTag), value(std::move(value)) {}

        T value;
    };

    std::unique_ptr<AnyBox> m_pBox;
};

enum class ContainerType {
    Body,      ///< Of an if, or of "forever if".
    Call,      ///< Leaving it restores the caller's actor, arguments and script variables.
    Loop,      ///< Reaching its end yields.
    Blocking,  ///< Of "do until done".
};

/// A return point: where a script goes on when the chain that it is in ends.
struct State {
    ContainerType type;
    engine::Ref<Block> nextBlock;
    StepData data;         ///< Handed back to `nextBlock`.
    ChainPosition resume;  ///< Where `nextBlock` is in its chain, when that was known.
};

}
