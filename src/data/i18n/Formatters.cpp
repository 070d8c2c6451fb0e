/*
 * Turns counts, angles and project titles into texts and fills numbered placeholders. Filling
 * takes one pass over the text for each argument, and each dollar sign in an argument is expanded
 * as in a regular expression's replacement. The passes build on each other's result, so every one
 * of them is held to a byte limit. Nothing is kept between calls.
 */
#include "data/i18n/Formatters.h"

#include <fmt/format.h>

#include <cmath>

#include "util/BlockValue.h"
#include "util/text/Ascii.h"
#include "util/text/Text.h"
#include "util/text/Utf8.h"

namespace util {

namespace {

constexpr uint32_t kThousand = 1000;
constexpr uint32_t kMillion = kThousand * kThousand;
constexpr uint32_t kTen = 10;
constexpr int kDigitsInGroup = 3;
constexpr double kWholeAngleTolerance = 0.005;

/// Arguments that name each other's placeholders multiply the text with every round.
constexpr size_t kMaxFilledBytes = runtime::BlockValue::kMaxTextBytes;

// Cuts off rather than rounds: 1999 with a unit of 1000 gives 1 and 999 / 100 = 9, so "1.9 K". The
// unit must be at least 10, or the inner division gives 0 and is then divided by.
std::string inTenths(uint32_t count, uint32_t unit, char suffix) {
    return fmt::format("{}.{} {}", count / unit, count % unit / (unit / kTen), suffix);
}

/// Where a placeholder was found, in the terms of a regular expression.
struct Match {
    std::string_view before;  ///< Since the previous match.
    std::string_view text;
    std::string_view after;
};

/// Appends what the sequence after a dollar sign stands for, and gives the length of that sequence.
size_t expandDollar(std::string_view sequence, const Match& match, std::string& out) {
    const char kind = sequence.empty() ? '\0' : sequence.front();
    if (ascii::isDigit(kind)) {
        // Takes up to two digits as one group number, so "$12" is used up whole and adds nothing.
        const std::string_view group = sequence.substr(0, sequence.size() > 1 && ascii::isDigit(sequence[1]) ? 2 : 1);
        if (group == "0" || group == "00") out += match.text;  // there are no other groups
        return group.size();
    }
    switch (kind) {
        case '&': out += match.text; return 1;
        case '`': out += match.before; return 1;
        case '\'': out += match.after; return 1;
        // "$$" gives one dollar sign and uses up the second. Before any other character the length
        // is 0, so "$x" stays "$x".
        default: out += '$'; return kind == '$' ? 1 : 0;
    }
}

void appendReplacement(std::string_view replacement, const Match& match, std::string& out) {
    for (size_t at = 0; at < replacement.size() && out.size() <= kMaxFilledBytes; ++at) {
        if (replacement[at] == '$') {
            // Moves over the sequence only; the loop's own step moves past the dollar sign.
            at += expandDollar(replacement.substr(at + 1), match, out);
        } else {
            out += replacement[at];
        }
    }
}

std::string fillIn(std::string_view text, std::string_view placeholder, std::string_view replacement) {
    std::string filled;
    // The search goes on behind each match, so inserted text is not searched again in the same
    // pass. The placeholder must not be empty, or the remaining text would never get shorter.
    for (size_t at = 0; filled.size() <= kMaxFilledBytes && (at = text.find(placeholder)) != std::string_view::npos;) {
        const Match match{text.substr(0, at), placeholder, text.substr(at + placeholder.size())};
        filled += match.before;
        appendReplacement(replacement, match, filled);
        text = match.after;
    }
    filled += text;
    // The last replacement and the remaining text can both go past the limit, so the result is cut
    // once more.
    filled.resize(utf8::cut(filled, kMaxFilledBytes).size());
    return filled;
}

}

std::string NumberFormatter::formatShort(uint32_t count) {
    if (count < kThousand) return std::to_string(count);
    // Tenths are shown only below ten of a unit: 9,999 gives "9.9 K" and 10,000 gives "10 K".
    if (count < kTen * kThousand) return inTenths(count, kThousand, 'K');
    if (count < kMillion) return fmt::format("{} K", count / kThousand);
    if (count < kTen * kMillion) return inTenths(count, kMillion, 'M');
    return "10 M+";
}

std::string NumberFormatter::formatCommas(uint32_t count) {
    if (count == 0) return "--";
    std::string text = std::to_string(count);
    // Works from the right, so that earlier commas do not shift later positions: 1234567 gets one
    // at 4 and then at 1. The position is signed, and stopping at 0 keeps "123" from starting with
    // a comma.
    for (auto at = std::ssize(text) - kDigitsInGroup; at > 0; at -= kDigitsInGroup) text.insert(at, 1, ',');
    return text;
}

std::string AngleFormatter::formatAngle(double degrees) {
    const double whole = std::round(degrees) + 0.0;  // adding turns -0 into 0
    // 89.996 becomes "90". What gets past this line has a decimal other than 0, so removing zeros
    // below stops before the point: 45.50 becomes "45.5".
    if (std::abs(degrees - whole) < kWholeAngleTolerance) return fmt::format("{:.0f}", whole);
    std::string text = fmt::format("{:.2f}", degrees);
    return text.erase(text.find_last_not_of('0') + 1);
}

std::string ResourceFormatter::format(std::string_view, std::string_view pattern,
                                      const std::vector<std::string>& arguments) {
    std::string text(pattern);
    int number = 0;
    // Each argument goes into the result of the one before, so a "{2}" inside the first argument
    // is filled by the second.
    for (const std::string& argument : arguments) text = fillIn(text, fmt::format("{{{}}}", ++number), argument);
    return text;
}

std::string SharingFormatter::formatTitleForProject(std::string_view name, std::string_view publisher,
                                                    bool isOwnProject) {
    // An own project is "my" even when a publisher is given; with neither, the title says "the
    // project".
    const std::string whose = isOwnProject ? "my" : publisher.empty() ? "the" : fmt::format("{}'s", publisher);
    return fmt::format("Check out {} project \"{}\" on Vexlor.", whose, name);
}

}

std::string VxlGenLogMessage(std::string_view prefix, std::string_view function, std::string_view message) {
    // "data::Course::getCourse" is cut down to "getCourse".
    return fmt::format("{} {}::{} ", prefix, runtime::Utils::split(function, "::").back(), message);
}
