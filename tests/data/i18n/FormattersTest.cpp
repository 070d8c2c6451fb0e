/*
 * Pins the wording of dates, ages, numbers, angles, placeholders, share titles and log lines with
 * exact strings. The date tests run inside a fixture that freezes the clock and sets the time
 * zone, so their results don't depend on the machine. The other tests call static formatters
 * directly and need no setup. Most are tables of input and expected text, chosen on both sides of
 * a boundary where the wording changes.
 */
#include "data/i18n/Formatters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>

#include "data/i18n/DateFormatter.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/Prefs.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "tests/engine/support/TempFolder.h"
#include "util/BlockValue.h"

namespace util {
namespace {

using namespace std::chrono_literals;
using std::chrono::days;

class DateFormatterTest : public testing::Test {
protected:
    // In UTC this is 22:00 on 3 May, so a formatter that forgot the local zone would print the
    // wrong day.
    static constexpr std::chrono::seconds kMidnight = 1'777'845'600s;  // 4 May 2026, two hours east of Greenwich

    DateFormatterTest() {
        // POSIX counts the offset westward, so "-2" means two hours ahead of UTC. The change
        // counts only after tzset().
        setenv("TZ", "<+02>-2", 1);
        tzset();
        engine::Clock::takeOver(kMidnight);
        engine::FileUtils::sharedInstance()->setWritablePath(folder.path());
        // The preferences of this folder, with no skew of the service's clock that an earlier test's left.
        data::Prefs::prefs()->sync();
        engine::FileUtils::sharedInstance()->setPackagePath("content/language/texts");
        VexlorI18N::initAppLanguage();
    }
    ~DateFormatterTest() override {
        // The zone was read by the initializer of m_zone, which runs before the constructor's body
        // changes TZ. A variable that was unset has to be removed again, because an empty TZ is
        // not the same as none.
        if (m_zone) {
            setenv("TZ", m_zone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    test::TempFolder folder;

private:
    /// The zone of the process before, which the tests after this one keep.
    std::optional<std::string> m_zone = getenv("TZ") ? std::optional<std::string>(getenv("TZ")) : std::nullopt;
};

// The count is rounded before the unit is chosen: 24 h 36 min is 24.6 hours, rounds to 25 and so
// becomes "Yesterday", while 24 h 24 min stays at 24 hours. Times in the future read as one hour
// ago, and a timestamp of 0 has no age at all.
TEST_F(DateFormatterTest, AgesRoundToTheNearestUnit) {
    const std::pair<std::chrono::seconds, std::string> cases[] = {
        {-5h, "1 hour ago"},           {89min, "1 hour ago"},      {91min, "2 hours ago"},
        {24h + 24min, "24 hours ago"}, {24h + 36min, "Yesterday"}, {days(7), "7 days ago"},
        {days(8), "1 week ago"},       {days(24), "3 weeks ago"},  {days(25), "1 month ago"},
        {days(370), "12 months ago"},  {days(400), "1 year ago"},  {days(3650), "10 years ago"},
        {kMidnight, "Some time ago"},
    };
    for (const auto& [age, text] : cases) EXPECT_EQ(DateFormatter::timeAgo((kMidnight - age).count()), text);
}

TEST_F(DateFormatterTest, DatesAreLocal) {
    EXPECT_EQ(DateFormatter::date((kMidnight + 5min).count()), "May 4, 0:05 AM");
    EXPECT_EQ(DateFormatter::date((kMidnight + 12h + 30min).count()), "May 4, 12:30 PM");
    EXPECT_EQ(DateFormatter::date((kMidnight + 13h + 7min).count()), "May 4, 1:07 PM");
    EXPECT_EQ(DateFormatter::monthDayYear(kMidnight.count()), "5/4/2026");
    // Timestamps that can't be shown as a date give an empty text.
    EXPECT_EQ(DateFormatter::date(-1), "");
    EXPECT_EQ(DateFormatter::monthDayYear(INT64_MAX), "");
}

TEST(Formatters, CountsAndAngles) {
    // Short counts are cut, not rounded: 9999 gives "9.9 K", not "10.0 K". The decimal disappears
    // from ten units on.
    const std::pair<uint32_t, std::string> counts[] = {{999, "999"},         {1000, "1.0 K"},      {9999, "9.9 K"},
                                                       {10'000, "10 K"},     {999'999, "999 K"},   {1'000'000, "1.0 M"},
                                                       {9'999'999, "9.9 M"}, {10'000'000, "10 M+"}};
    for (const auto& [count, text] : counts) EXPECT_EQ(NumberFormatter::formatShort(count), text);

    const std::pair<uint32_t, std::string> commas[] = {
        {0, "--"}, {999, "999"}, {1000, "1,000"}, {123'456'789, "123,456,789"}};
    for (const auto& [count, text] : commas) EXPECT_EQ(NumberFormatter::formatCommas(count), text);

    // A value that rounds to zero must lose its minus sign too.
    const std::pair<double, std::string> angles[] = {{90.004, "90"}, {12.5, "12.5"}, {-0.25, "-0.25"}, {-0.001, "0"}};
    for (const auto& [angle, text] : angles) EXPECT_EQ(AngleFormatter::formatAngle(angle), text);
}

TEST(Formatters, PlaceholdersAreFilledAsARegularExpressionWould) {
    // Arguments are filled in one after the other, so the "{2}" brought in by the first is
    // replaced by the second. "{3}" has no argument and stays.
    const std::string pattern = "a{1}b{2}c{1}d{3}";
    EXPECT_EQ(ResourceFormatter::format("id", pattern, {"{2}!", "x"}), "ax!bxcx!d{3}");
    for (const char* argument : {"$&", "$$1", "$`", "$'", "$0", "$5", "$123", "5$", "$x"}) {
        EXPECT_EQ(ResourceFormatter::format("id", pattern, {argument}),
                  std::regex_replace(pattern, std::regex(R"(\{1\})"), argument));
    }
}

// Uncut, the text would hold 10,000 × 10,000 copies of "{3}", each growing to 30,000 bytes, about
// 3 TB in all.
TEST(Formatters, ArgumentsThatMultiplyEachOtherAreCutOff) {
    std::vector<std::string> arguments(3);
    for (int copy = 0; copy < 10'000; ++copy) {
        arguments[0] += "{2}";
        arguments[1] += "{3}";
        arguments[2] += "abc";
    }
    EXPECT_EQ(ResourceFormatter::format("id", "{1}", arguments).size(), runtime::BlockValue::kMaxTextBytes);
}

TEST(Formatters, TitlesAndLogLines) {
    EXPECT_EQ(SharingFormatter::formatTitleForProject("Pong", "Ada", true), "Check out my project \"Pong\" on Vexlor.");
    EXPECT_EQ(SharingFormatter::formatTitleForProject("Pong", "Ada", false),
              "Check out Ada's project \"Pong\" on Vexlor.");
    // Of the qualified function name only the part after the last "::" is kept.
    EXPECT_EQ(VxlGenLogMessage("!", "data::Db::open", "failed"), "! open::failed ");
}

}
}
