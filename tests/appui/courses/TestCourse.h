#pragma once

// A small course of our own for the tests of the course screens, as the service hands it out: a first chapter that is
// one quiz of five questions, and a second chapter of two puzzles.

#include <fmt/format.h>

#include <string>

#include "service/support/Archive.h"

namespace test {

inline constexpr std::string_view kTestCourseGuid = "58c85737af923147148b45e0";
inline const std::string kQuizChapter = "cccccccccccccccccccccc01";
inline const std::string kPuzzleChapter = "cccccccccccccccccccccc02";

/// Five questions: "qN" has the choices "qN-a" (right), "qN-b" and "qN-c"; the third has a second right choice, and
/// the fifth only two choices.
inline std::string testQuiz() {
    std::string questions;
    for (int n = 1; n <= 5; ++n) {
        std::string choices = fmt::format(R"({{"id":"q{0}-a","answer":"Right {0}","correct":true}},)"
                                          R"({{"id":"q{0}-b","answer":"Wrong {0}"}})",
                                          n);
        if (n == 3)
            choices += fmt::format(R"(,{{"id":"q{0}-c","answer":"Also right {0}","correct":true}})", n);
        else if (n != 5)
            choices += fmt::format(R"(,{{"id":"q{0}-c","answer":"Not this {0}"}})", n);
        questions += fmt::format(R"({}{{"id":"q{}","question":"Question {}?","fixedChoices":true,"choices":[{}]}})",
                                 n > 1 ? "," : "", n, n, choices);
    }
    return fmt::format(R"({{"name":"Steps quiz","questions":[{}]}})", questions);
}

inline service::Archive testCourseFiles(std::uint64_t usn = 1) {
    const std::string root = std::string(kTestCourseGuid) + "/";
    service::Archive files;
    files[root] = "";
    files[root + kQuizChapter + "/"] = "";
    files[root + kQuizChapter + "/chapter.json"] =
        R"({"modules":[{"id":"1","type":"quiz","quizid":"q1","max":5,"title":"What did you learn?"}]})";
    files[root + kPuzzleChapter + "/"] = "";
    files[root + kPuzzleChapter + "/chapter.json"] =
        R"({"modules":[{"id":"1","type":"puzzle","projectid":"p1","title":"Walk"},)"
        R"({"id":"2","type":"puzzle","projectid":"p2","title":"Walk on"}]})";
    files[root + "quizzes/"] = "";
    files[root + "quizzes/q1.json"] = testQuiz();
    // Something to download for a while: the bytes change from one to the next, so that they do not pack.
    std::string filler(size_t{48} * 1024, ' ');
    std::uint32_t seed = 7;
    for (char& c : filler) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>('a' + (seed >> 16) % 26);
    }
    files[root + "assets/"] = "";
    files[root + "assets/filler.txt"] = filler;
    files[root + "course.json"] =
        fmt::format(R"({{"usn":{},"v":"1","title":"Steps","chapters":[)"
                    R"({{"id":"{}","title":"Quiz time","description":"Questions","badgePath":"assets/badge.png"}},)"
                    R"({{"id":"{}","title":"Walking","description":"Puzzles"}}]}})",
                    usn, kQuizChapter, kPuzzleChapter);
    return files;
}

}
