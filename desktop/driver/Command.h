#pragma once

// The driver's commands. A file in commands/ adds its own by defining a `Commands` object; nothing else lists them.

#include <functional>
#include <map>
#include <span>

#include "desktop/driver/Words.h"
#include "desktop/host/automation/Robot.h"
#include "util/JsonUtils.h"

namespace desktop {

class Driver;

/// The fields that a command answers with.
class Reply {
public:
    Reply() { m_document.SetObject(); }

    /// A text, a number, a bool, or a JSON value made with `getAllocator`.
    template <class T>
    void set(std::string_view field, T&& value) {
        util::JsonUtils::set(m_document, field, std::forward<T>(value), getAllocator());
    }
    void setList(std::string_view field, const std::vector<std::string>& texts);

    util::JsonAllocator& getAllocator() { return m_document.GetAllocator(); }
    const util::JsonValue& getJson() const { return m_document; }

private:
    util::JsonDocument m_document;
};

/// One use of a command. The command fails by throwing an `AutomationError`.
struct Call {
    Driver& driver;
    Robot& robot;
    /// Without the command's name. Their number fits its usage.
    std::span<const std::string> args;
    Reply& reply;

    /// An argument as a number, and as a whole number that is not negative.
    double number(size_t index) const;
    int count(size_t index) const;
};

struct Command {
    /// The name and the arguments, such as "tap TARGET", "press TARGET [FINGER]" or "type TEXT...".
    std::string_view usage;
    std::string_view help;
    std::function<void(Call&)> run;

    std::string_view getName() const { return usage.substr(0, usage.find(' ')); }
    bool accepts(size_t argumentCount) const;
};

/// Registers commands, before `main`.
struct Commands {
    Commands(std::initializer_list<Command> commands);

    /// By name.
    static const std::map<std::string_view, Command>& all();
};

/// The whole of `text` as a finite number.
std::optional<double> parseNumber(std::string_view text);

/// A path of an argument from the driver's working folder. Fails the command when there is none.
std::string absolutePath(std::string_view path);

}
