/*
 * Reads a quiz from JSON into questions and choices, and writes a learner's answers back out as
 * JSON. Creating a quiz picks the file to read; from there each level takes its own fields and
 * hands the nested objects to the level below. Reading reports no failure: what is not an object
 * is passed over, and a quiz without a usable file just stays empty.
 */
#include "data/courses/CourseQuiz.h"

#include "data/courses/Course.h"
#include "data/courses/CourseModule.h"
#include "data/i18n/VexlorI18N.h"
#include "util/files/Files.h"

namespace data {

using util::JsonUtils;

namespace {

// The array and its strings take their memory from this allocator, so it must be that of the
// document they end up in.
util::JsonValue stringArray(const std::vector<std::string>& texts, util::JsonAllocator& allocator) {
    util::JsonValue array(rapidjson::kArrayType);
    for (const std::string& text : texts) array.PushBack(JsonUtils::make(text, allocator), allocator);
    return array;
}

}

void CourseQuizAnswer::deserialize(const util::JsonValue& value) {
    if (!value.IsObject()) return;
    id = JsonUtils::getString(value, "id");
    answer = JsonUtils::getString(value, "answer");
    correct = JsonUtils::getBoolean(value, "correct");
}

int CourseQuizQuestion::getAnswerOrderOverride(const util::JsonValue& value) {
    const util::JsonValue* fixed = JsonUtils::find(value, "fixedChoices");
    // Absent and false differ: without the field the runner decides, while an explicit false asks
    // for a shuffle.
    if (!fixed || !fixed->IsBool()) return kRunnerDecides;
    return fixed->GetBool() ? kKeepOrder : kShuffle;
}

void CourseQuizQuestion::deserialize(const util::JsonValue& value) {
    if (!value.IsObject()) return;
    id = JsonUtils::getString(value, "id");
    question = JsonUtils::getString(value, "question");
    // Every other value, and a missing one, makes a question with a single answer.
    multipleAnswers = JsonUtils::getString(value, "askType") == "multiple";
    audio = JsonUtils::getString(value, "audio");
    answerOrder = getAnswerOrderOverride(value);
    // Emptied first, so that reading a second time replaces the choices rather than adding to
    // them.
    choices.clear();
    if (const util::JsonValue* list = JsonUtils::getArray(value, "choices")) {
        for (const util::JsonValue& element : list->GetArray()) {
            if (!element.IsObject()) continue;
            choices.emplace_back().deserialize(element);
        }
    }
}

CourseQuiz* CourseQuiz::create(std::string_view quizId, const Course& course) {
    CourseQuiz* quiz = engine::create<CourseQuiz>();
    quiz->init(quizId, course);
    return quiz;
}

bool CourseQuiz::init(std::string_view quizId, const Course& course) {
    if (!isSafeCoursePathPiece(quizId)) return true;  // an id that would lead out of the course names no quiz
    // A course translated into the current language has its own copy of each quiz; the others ask in English.
    const std::string name = std::string(quizId) + ".json";
    const std::string translated = course.getCourseDir() + VexlorI18N::getLanguagePath() + "quizzes/" + name;
    util::JsonDocument document;
    // The translated file is tried first. The course's own quiz folder follows when the language
    // has no path, or when the translated file is missing or does not read.
    const bool read = (!VexlorI18N::getLanguagePath().empty() && runtime::Utils::fileExists(translated) &&
                       JsonUtils::read(document, translated)) ||
                      JsonUtils::read(document, course.getQuizDir() + name);
    if (read && document.IsObject()) deserialize(document);
    return true;
}

void CourseQuiz::deserialize(const util::JsonValue& value) {
    m_sName = JsonUtils::getString(value, "name");
    m_sDescription = JsonUtils::getString(value, "description");
    m_vQuestions.clear();
    if (const util::JsonValue* list = JsonUtils::getArray(value, "questions")) {
        for (const util::JsonValue& element : list->GetArray()) {
            if (!element.IsObject()) continue;
            m_vQuestions.emplace_back().deserialize(element);
        }
    }
}

void CourseQuizUserAnswer::serialize(util::JsonValue& object, util::JsonAllocator& allocator) const {
    JsonUtils::add(object, "questionGuid", questionGuid, allocator);
    JsonUtils::add(object, "answerIds", stringArray(answerIds, allocator), allocator);
    JsonUtils::add(object, "orderIds", stringArray(orderIds, allocator), allocator);
}

// Appends to what the array already holds. The quiz id is not written, so a caller who needs it
// must add it.
void CourseQuizUserAnswerSet::serialize(util::JsonValue& array, util::JsonAllocator& allocator) const {
    for (const CourseQuizUserAnswer& answer : answers) {
        util::JsonValue object(rapidjson::kObjectType);
        answer.serialize(object, allocator);
        // PushBack moves the value out of the object and leaves it null, hence a new object for
        // each answer.
        array.PushBack(object, allocator);
    }
}

}
