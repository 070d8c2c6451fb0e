// vexlor-service: runs the service alone, for several devices, or one of its commands.

#include "service/Service.h"
#include "service/store/Backup.h"
#include "service/support/Log.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <csignal>
#include <iostream>

namespace {

using namespace service;

/// How long a service that is told to stop waits for the uploads and other requests under way.
constexpr std::chrono::seconds kDrainTime{10};

// Splits at the last colon, because an IPv6 host has colons of its own: "[::1]:8443" gives host
// "::1" and port 8443. The port must fill the rest and fit 16 bits, so "host:70000" and "host:"
// are refused.
void setAddress(Options& options, std::string_view address) {
    const auto colon = address.rfind(':');
    const std::string_view digits = address.substr(colon + 1);
    std::uint16_t port = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), port);
    if (colon == 0 || colon == std::string_view::npos || error != std::errc() || end != digits.end()) {
        throw std::invalid_argument("--listen takes HOST:PORT");
    }
    const std::string_view host = address.substr(0, colon);
    options.host = host.starts_with('[') && host.ends_with(']') ? host.substr(1, host.size() - 2) : host;
    options.port = port;
}

void serveUntilInterrupted(const Options& options, const std::vector<Area>& areas) {
    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A file that may grow no more, under a limit of the system's, fails its write as a full disk does, which is
    // answered as such, rather than ending the service.
    std::signal(SIGXFSZ, SIG_IGN);

    // The threads of the service inherit the signal mask set above, so this must stay below it.
    Service running(options, areas);
    running.start();
    std::cout << "Listening on " << running.address()
              << "\nGive each device this certificate, for vexlor --ca: " << running.certificateFile().string()
              << std::endl;
    int received = 0;
    // The signals stay blocked after this returns, so a second one does not cut the draining
    // short.
    sigwait(&signals, &received);
    logLine("stopping, after the requests under way");
    running.drain(kDrainTime);
    logLine("stopped");
}

void runCommand(const Command& command, const std::vector<std::string>& arguments, const Options& options,
                const std::vector<Area>& areas) {
    Store store(options, areas);
    // What the command throws passes out through the transaction to the handler of `main`, which
    // logs it and makes the exit code a failure.
    store.transaction([&] { command.run(store, arguments, std::cout); });
}

}

int main(int argc, char** argv) try {
    // Must outlive the parsing and the run: `chosen` and the callbacks below point at commands
    // inside it.
    const std::vector<Area> areas = allAreas();
    Options options;
    options.contentDir = builtContentDir();
    std::string address = "127.0.0.1:8443";

    CLI::App program("The Vexlor service: accounts, projects and courses for the devices of a home or a class.");
    program.add_option("--data", options.dataDir, "Where the service keeps everything")->required()->type_name("DIR");
    program.add_option("--content", options.contentDir, "The built content that it offers")->type_name("DIR");
    program
        .add_option("--database", options.database,
                    "Keeps the tables in PostgreSQL, or that file, not in the data folder")
        ->type_name("postgresql://...|FILE");
    program.add_option("--blobs", options.blobsDir, "Keeps the project files in this folder, which services share")
        ->type_name("DIR");
    program.add_option("--listen", address, "Where it listens")->type_name("HOST:PORT")->capture_default_str();
    // The option counts in units of 2^20 bytes: 500 becomes 524288000 when it is shifted back
    // after parsing. That happens without the option too, so a default that is no whole number of
    // units is rounded down.
    std::uint64_t quotaMegabytes = options.projectQuotaBytes >> 20;
    program.add_option("--quota", quotaMegabytes, "What the projects of one child may take on the disk together")
        ->type_name("MB")
        ->capture_default_str();
    auto* certificate = program.add_option("--cert", options.certificateFile, "A PEM certificate, in place of its own");
    auto* key = program.add_option("--key", options.keyFile, "The PEM key of that certificate");
    program
        .add_option("--proxy-from", options.trustedProxies,
                    "The load balancers, by address or network, whose connections begin with the PROXY protocol")
        ->type_name("ADDRESS[/BITS]");
    // Each needs the other, so a certificate without its key, or a key alone, is refused while
    // parsing.
    certificate->needs(key)->check(CLI::ExistingFile);
    key->needs(certificate)->check(CLI::ExistingFile);

    const Command* chosen = nullptr;
    std::vector<std::string> arguments;
    for (const Area& area : areas) {
        for (const Command& command : area.commands) {
            // With `fallthrough`, options of the program such as "--data" may also stand behind
            // the command's name.
            auto* subcommand = program.add_subcommand(command.name, command.help)->fallthrough();
            // The callback runs during parsing, and only for the command that was given. `command`
            // refers to the element in `areas`, so its address stays good after the loop. All
            // commands can share `arguments`, as at most one is accepted.
            subcommand->callback([&chosen, &command] { chosen = &command; })->add_option("arguments", arguments);
        }
    }
    std::filesystem::path backupFolder;
    auto* backup = program.add_subcommand(
        "backup", "DIR: copies the tables and the project files into a new folder, also while the service runs");
    backup->fallthrough()->add_option("folder", backupFolder, "The new folder")->required()->type_name("DIR");
    // No subcommand at all is valid and means serving.
    program.require_subcommand(0, 1);
    // Returns from `main` by itself on a parse error, and also after printing the help.
    CLI11_PARSE(program, argc, argv);
    options.projectQuotaBytes = quotaMegabytes << 20;

    if (chosen) {
        runCommand(*chosen, arguments, options, areas);
    } else if (backup->parsed()) {
        Store store(options, areas);
        backUp(store, backupFolder, std::cout);
    } else {
        // Read only when serving, so a malformed "--listen" does not stop a command or a backup.
        setAddress(options, address);
        options.logsRequests = true;
        serveUntilInterrupted(options, areas);
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    // Belongs to the function's own `try`, so it also receives what the setup above throws, such
    // as a bad address; the locals of `main` are already destroyed here.
    logLine("{}", error.what());
    return EXIT_FAILURE;
}
