/*
 * Turns the command line of the window program or the driver into one Options. It sets the default
 * data folder, declares the shared options and then the driver's, parses, and last fills in the
 * size and the downloads folder, whose defaults depend on other options. The parser holds
 * references into the Options being built, so that object has to stay in place until parsing is
 * over.
 */
#include "desktop/app/Options.h"

#include <glib.h>

#include <CLI/CLI.hpp>

#include "desktop/host/Host.h"

namespace desktop {
namespace {

constexpr int kShortestSide = 180;
constexpr int kLongestSide = 7680;

constexpr auto kWindowHelp = "Vexlor, a coding app for children.";
constexpr auto kWindowFooter =
    "The mouse is a finger, the wheel scrolls and Ctrl+wheel zooms. Escape goes back, Tab and Enter move and press\n"
    "the focus, the arrow keys tilt, and F11 fills the screen.";
constexpr auto kDriverHelp = "Vexlor with no window, for tests and for looking at screens.";
constexpr auto kDriverFooter =
    "Reads one command a line from standard input and answers each with a line of JSON. The command \"help\" lists "
    "them.";

// Takes two whole numbers with a small x between them and nothing after. In 1280x800 the second
// number runs into the end of the text, which sets eof; in 1280x800px it stops at the p, and the
// text is refused.
engine::Size parseSize(const std::string& text) {
    std::istringstream in(text);
    int width = 0;
    int height = 0;
    char cross = 0;
    if (!(in >> width >> cross >> height) || cross != 'x' || !in.eof())
        throw CLI::ValidationError("--size", "expected a width and a height, such as 1280x800");
    // Together these bound both sides, as the height is under the width and so under 7680 too. A
    // square such as 800x800 is refused.
    if (height < kShortestSide || width > kLongestSide || width <= height)
        throw CLI::ValidationError("--size", "must be wider than high, at least 180 high and at most 7680 wide");
    return {width, height};
}

void declareAppOptions(CLI::App& parser, Options& options) {
    parser.add_option("--data", options.dataFolder, "Where projects and settings are kept ($XDG_DATA_HOME/vexlor)")
        ->type_name("DIR");
    parser
        .add_option_function<std::string>(
            "--size", [&](const std::string& text) { options.size = parseSize(text); },
            "The size in pixels (1280x800; 1600x720 for a phone)")
        ->type_name("WxH");
    parser.add_flag("--phone", options.phone, "Use the layouts for phones");
    parser.add_option("--region", options.region, "The device's region, such as IN")->type_name("CODE");
    auto* service = parser.add_option("--service", options.serviceHost, "Use this service and start none of its own")
                        ->type_name("HOST:PORT")
                        ->check([](const std::string& text) {
                            // An empty text accepts the value, and any other is the error to show.
                            // The slash keeps out a full web address.
                            return text.find_first_of("/?#@ ") == std::string::npos ? "" : "expected HOST:PORT";
                        });
    // A certificate without --service is an error, and the options for the app's own service are
    // refused beside --service.
    parser.add_option("--ca", options.caFile, "Trust that service's certificate")->type_name("FILE")->needs(service);
    parser
        .add_option("--service-data", options.serviceData,
                    "Where the service of its own keeps its store (DIR/service of --data)")
        ->type_name("DIR")
        ->excludes(service);
    parser
        .add_flag("--service-review", options.serviceReview,
                  "The service of its own holds what is published until it is reviewed (vexlor-service review)")
        ->excludes(service);
    parser.add_flag("--offline", options.offline, "Act as if there were no network");
    parser.add_flag("--all-features", options.allFeatures, "Also offer the features that are switched off on Android");
    parser.add_flag("--interpreter", options.interpreter,
                    "Run scripts on the interpreter only, with no machine code, as where none can be made");
    parser.add_option("--link", options.link, "Follow this link of the app once it has started, such as x/home")
        ->type_name("LINK");
    parser
        .add_option("--downloads", options.downloadsFolder,
                    "Where shared files and saved photos go (with --all-features)")
        ->type_name("DIR");
}

void declareDriverOptions(CLI::App& parser, Options& options) {
    parser.add_flag("--strict", options.strict,
                    "Stop at the first failure, saving \"failure.png\", and fail on missing pictures, sounds or texts");
    parser.add_flag(
        "--watch", options.watch,
        "Draw every frame on the view, as a window does, where otherwise only those that a command looks at "
        "are: for measuring");
    parser
        .add_option_function<int64_t>(
            "--clock", [&](int64_t seconds) { options.clockOffset = std::chrono::seconds(seconds); },
            "Runs the app's clock this many seconds off the real time, as on a device whose clock is wrong")
        ->type_name("SECONDS");
    // The empty group keeps this option out of the help.
    parser.add_option("--resumed", options.resumedState)->group("");
}

}

Options Options::parse(Program program, int argc, const char* const* argv) {
    const bool isDriver = program == Program::Driver;
    Options options{.program = program, .dataFolder = std::filesystem::path(g_get_user_data_dir()) / "vexlor"};

    CLI::App parser(isDriver ? kDriverHelp : kWindowHelp, isDriver ? "vexlor-drive" : "vexlor");
    parser.footer(isDriver ? kDriverFooter : kWindowFooter);
    // Holds only for options added later, so it comes before the declarations. The last of a
    // repeated option counts: --region IN --region US gives US.
    parser.option_defaults()->take_last();
    declareAppOptions(parser, options);
    if (isDriver) declareDriverOptions(parser, options);
    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // The parser prints the help or the error here and gives the exit code, which is 0 for
        // --help.
        std::exit(parser.exit(error));
    }

    // Empty means that no size was given, since parseSize lets no empty one through. It waits for
    // the parse because --phone may stand anywhere on the line.
    if (options.size.isEmpty()) options.size = options.phone ? kPhoneSize : kTabletSize;
    if (options.downloadsFolder.empty()) {
        // GLib gives null when the user has no such folder set, and the window program then takes
        // Downloads in the home folder. The driver keeps to its data folder: --data /tmp/a gives
        // /tmp/a/downloads.
        const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
        options.downloadsFolder = isDriver    ? options.dataFolder / "downloads"
                                  : downloads ? std::filesystem::path(downloads)
                                              : std::filesystem::path(g_get_home_dir()) / "Downloads";
    }
    return options;
}

}
