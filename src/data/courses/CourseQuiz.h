#pragma once

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "util/JsonUtils.h"

namespace data {

class Course;

struct CourseQuizAnswer {
    std::string id;
    std::string answer;
    bool correct = false;

    void deserialize(const util::JsonValue& value);
};

struct CourseQuizQuestion {
    /// How a question's choices are ordered when the quiz says so.
    enum AnswerOrder { kRunnerDecides = 0, kKeepOrder = 1, kShuffle = 2 };

    std::string id;
    std::string question;
    std::string audio;
    std::vector<CourseQuizAnswer> choices;
    bool multipleAnswers = false;
    int answerOrder = kRunnerDecides;

    void deserialize(const util::JsonValue& value);
    static int getAnswerOrderOverride(const util::JsonValue& value);
};

/// A quiz of a course, read from "quizzes/ID.json" in the course's folder.
class CourseQuiz : public engine::Object {
public:
    /// Never null: a quiz that cannot be read has no questions.
    static CourseQuiz* create(std::string_view quizId, const Course& course);
    bool init(std::string_view quizId, const Course& course);

    void deserialize(const util::JsonValue& value);
    const std::string& getName() const { return m_sName; }
    const std::string& getDescription() const { return m_sDescription; }
    const std::vector<CourseQuizQuestion>& getQuestions() const { return m_vQuestions; }

private:
    std::string m_sName;
    std::string m_sDescription;
    std::vector<CourseQuizQuestion> m_vQuestions;
};

/// What a learner answered to one question.
struct CourseQuizUserAnswer {
    std::string questionGuid;
    std::vector<std::string> answerIds;  ///< chosen, in the order shown
    std::vector<std::string> orderIds;   ///< every choice, in the order shown

    void serialize(util::JsonValue& object, util::JsonAllocator& allocator) const;
};

/// One run through a quiz.
class CourseQuizUserAnswerSet {
public:
    void serialize(util::JsonValue& array, util::JsonAllocator& allocator) const;

    std::string quizId;
    std::vector<CourseQuizUserAnswer> answers;
};

}
