#pragma once

#include <optional>
#include <string_view>

namespace runtime {

/// Hears what happens in the runtime. The runtime does not own its listeners: remove one before it dies.
class RuntimeListener {
public:
    using Argument = std::optional<std::string_view>;

    /// `event` is one of the `Runtime::RT_` texts.
    virtual void runtimeEvent(std::string_view event, Argument first, Argument second) = 0;

protected:
    ~RuntimeListener() = default;
};

}
