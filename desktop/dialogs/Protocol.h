#pragma once

// What the host and vexlor-dialog say to each other. The argument names the dialog; all else goes in lines over
// standard input and output, where other users cannot see it. A dialog that exits without a result was given up.

#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace desktop::protocol {

inline constexpr std::string_view kPictureDialog = "picture";
inline constexpr std::string_view kSoundDialog = "sound";
inline constexpr std::string_view kPageDialog = "page";

// To the page dialog.
inline constexpr std::string_view kService = "service";  // host, certificates file, user, password
inline constexpr std::string_view kEndings = "endings";  // addresses
inline constexpr std::string_view kHeader = "header";    // name, value
inline constexpr std::string_view kOpen = "open";        // address
inline constexpr std::string_view kBack = "back";
inline constexpr std::string_view kMessages = "messages";  // the page may post messages to the app
inline constexpr std::string_view kScript = "script";      // JavaScript to run in the page; for tests

// From a dialog.
inline constexpr std::string_view kResult = "result";          // the chosen file, or the address that ended the page
inline constexpr std::string_view kCanGoBack = "can-go-back";  // "true" or "false"
inline constexpr std::string_view kMessage = "message";        // what the page posted, as JSON

/// A word and its quoted values.
struct Line {
    std::string word;
    std::vector<std::string> values;

    static Line parse(const std::string& text) {
        std::istringstream stream(text);
        Line line;
        stream >> line.word;
        for (std::string value; stream >> std::quoted(value);) line.values.push_back(value);
        return line;
    }

    /// Line feeds are dropped from the values, so that none can pose as a line of its own.
    std::string toText() const {
        std::ostringstream stream;
        stream << word;
        for (const std::string& value : values) stream << ' ' << std::quoted(value);
        std::string text = stream.str();
        std::erase(text, '\n');
        return text;
    }

    /// Empty past the end.
    std::string at(size_t index) const { return index < values.size() ? values[index] : std::string(); }
};

}
