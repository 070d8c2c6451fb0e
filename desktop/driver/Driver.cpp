#include "desktop/driver/Driver.h"

#include <fmt/format.h>
#include <fnmatch.h>
#include <glib.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "data/i18n/VexlorI18N.h"
#include "desktop/app/CrashReport.h"
#include "desktop/host/StartError.h"
#include "engine/core/Log.h"
#include "engine/core/MissingAssets.h"

namespace desktop {
namespace {

using engine::Clock;

constexpr std::string_view kResumedOption = "--resumed";

/// Reads no further than the line, so that a restarted driver finds the rest.
std::optional<std::string> readLine() {
    std::string line;
    while (true) {
        char letter = 0;
        const ssize_t count = read(STDIN_FILENO, &letter, 1);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return line.empty() ? std::nullopt : std::optional(line);
        if (letter == '\n') return line;
        line += letter;
    }
}

/// What a command took: in real time, and in the main thread's processor time, which neither the load of other
/// processes nor the app's other threads change, and in which a frame's wait to keep to real time costs nothing.
struct Took {
    Clock::Duration real;
    std::chrono::microseconds processor;
};

std::chrono::microseconds processorTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::seconds(time.tv_sec) +
                                                                 std::chrono::nanoseconds(time.tv_nsec));
}

double milliseconds(auto duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void print(const Reply& fields, const std::optional<std::string>& error, const Took& took) {
    Reply reply;
    reply.set("ok", !error);
    reply.set("ms", milliseconds(took.real));
    reply.set("cpu", milliseconds(took.processor));
    if (error) reply.set("error", *error);
    for (const auto& field : fields.getJson().GetObject())
        reply.set(util::JsonUtils::view(field.name), util::JsonUtils::copy(field.value, reply.getAllocator()));

    // A shown text may be anything, but JSON is UTF-8.
    const Handle<char, g_free> json(g_utf8_make_valid(util::JsonUtils::json2string(reply.getJson()).c_str(), -1));
    std::cout << json.get() << std::endl;
}

}

Driver::Progress Driver::Progress::parse(const std::string& text) {
    Progress progress;
    std::istringstream in(text);
    Clock::Duration::rep time = 0;
    Clock::Duration::rep offset = 0;
    in >> progress.line >> progress.failed >> time >> offset;
    progress.time = Clock::Duration(time);
    progress.clockOffset = Clock::Duration(offset);
    for (std::string pattern; in >> std::quoted(pattern);) progress.allowedMissing.push_back(pattern);
    return progress;
}

std::string Driver::Progress::toText() const {
    std::ostringstream out;
    out << line << ' ' << failed << ' ' << time.count() << ' ' << clockOffset.count();
    for (const std::string& pattern : allowedMissing) out << ' ' << std::quoted(pattern);
    return out.str();
}

Driver::Driver(const Options& options, Words arguments)
    : m_vArguments(std::move(arguments)),
      m_bStrict(options.strict),
      m_progress(Progress::parse(options.resumedState.value_or(""))),
      // Frames outrun real time, and a clock must not go back unless it is set to.
      m_robot(std::max(Clock::now(), m_progress.time - m_progress.clockOffset) + options.clockOffset),
      m_app(std::in_place, options, m_dialogs) {
    m_progress.clockOffset = options.clockOffset;
    m_robot.setWatching(options.watch);
    // Frames keep to real time, as on a device, so that the service's replies, the page and the app's own threads
    // come within the frames that they would take there; only a busy machine makes them slower.
    Robot::setRealTimeWhile([] { return true; });
    Target::setTextLookup(&VexlorI18N::find);
}

int Driver::run() {
    while (!_mustStop()) {
        if (m_restart) _restart();
        const auto line = readLine();
        if (!line) break;
        ++m_progress.line;
        _answer(*line);
        if (m_restart) _checkMissing();
    }
    _checkMissing();
    return m_progress.failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

Reply Driver::execute(std::span<const std::string> words) {
    const auto found = Commands::all().find(words.front());
    if (found == Commands::all().end()) throw AutomationError(fmt::format("unknown command \"{}\"", words.front()));
    const Command& command = found->second;
    if (!command.accepts(words.size() - 1)) throw AutomationError(fmt::format("usage: {}", command.usage));

    Reply reply;
    Call call{*this, m_robot, words.subspan(1), reply};
    command.run(call);
    return reply;
}

void Driver::_answer(const std::string& line) {
    const Clock::Duration start = Clock::realTime();
    const std::chrono::microseconds startProcessor = processorTime();
    const auto took = [&] { return Took{Clock::realTime() - start, processorTime() - startProcessor}; };
    try {
        const Words words = splitWords(line);
        if (words.empty()) return;
        setCrashContext(fmt::format("line {}: {}", m_progress.line, line));
        Reply reply = execute(words);
        print(reply, std::nullopt, took());
        if (!reply.getJson().ObjectEmpty()) m_lastReply = std::move(reply);
    } catch (const AutomationError& error) {
        print(Reply(), error.what(), took());
        _fail(fmt::format("{}: {}", line, error.what()));
    }
}

void Driver::_fail(std::string_view reason) {
    m_progress.failed = true;
    engine::log("FAILED at line {}: {}", m_progress.line, reason);
    if (!m_bStrict) return;
    try {
        m_robot.saveShot("failure.png");
    } catch (const AutomationError& error) {
        engine::log("No picture of the failure: {}", error.what());
    }
}

void Driver::_checkMissing() {
    if (!m_bStrict || m_progress.failed) return;
    std::vector<std::string> missing = engine::MissingAssets::all();
    for (const std::string& pattern : m_progress.allowedMissing)
        std::erase_if(missing, [&](const std::string& name) { return fnmatch(pattern.c_str(), name.c_str(), 0) == 0; });
    if (!missing.empty()) _fail(fmt::format("missing: {}", fmt::join(missing, ", ")));
}

/// The app's single instances live as long as the process, so only a new process is a true restart.
void Driver::_restart() {
    if (!m_restart) throw std::logic_error("no restart was asked for");
    if (m_restart->exit == Exit::Orderly && m_app) {
        m_app->enterBackground();
        m_app.reset();
    }
    m_progress.time = Clock::now();

    Words arguments(m_vArguments.begin(), std::ranges::find(m_vArguments, kResumedOption));
    arguments.insert(arguments.end(), {std::string(kResumedOption), m_progress.toText()});
    arguments.insert(arguments.end(), m_restart->extraOptions.begin(), m_restart->extraOptions.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // As at the end of any process, no file, socket or lock stays open.
    close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    execv("/proc/self/exe", argv.data());
    throw StartError(fmt::format("Restarting failed: {}.", std::strerror(errno)));
}

}
