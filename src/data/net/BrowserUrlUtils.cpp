/*
 * Builds the address of a page on the service's web site from a content type, an optional content
 * id and an optional token, and can have the platform open it. A table turns the type into the
 * name that goes out as "contenttype", and `contentUrl` adds it to the query that `Query::client`
 * starts. `openContentUrl` opens what `contentUrl` returns, so both use the same address.
 */
#include "data/net/BrowserUrlUtils.h"

#include "data/net/Query.h"
#include "data/net/ServerUtils.h"
#include "platform/CppUtil.h"

namespace util {
namespace {

// A new enumerator needs a row here as well. The compiler does not report a missing one, and
// `nameOf` then answers the empty text.
constexpr std::pair<BrowserContentType, std::string_view> kTypeToContentId[] = {
    {BrowserContentType::Privacy, "privacy"},
    {BrowserContentType::Terms, "terms"},
    {BrowserContentType::EduTerms, "edu-terms"},
    {BrowserContentType::Licenses, "licenses"},
    {BrowserContentType::TeacherGuide, "teacher-guide"},
    {BrowserContentType::Curriculum5To7, "curriculum-5-7"},
    {BrowserContentType::Curriculum8To11, "curriculum-8-11"},
    {BrowserContentType::CourseAnswerKeys, "course-answer-keys"},
    {BrowserContentType::PuzzleAnswerKeys, "puzzle-answer-keys"},
    {BrowserContentType::SchoolPromo, "school-promo"},
    {BrowserContentType::ParentDashboard, "parent-dashboard"},
    {BrowserContentType::AdvancedWebTextCodingPromo, "advanced-web-text-coding-promo"},
    {BrowserContentType::WebBlockCodingPromo, "web-block-coding-promo"},
    {BrowserContentType::TeacherDashboard, "teacher-dashboard"},
    {BrowserContentType::TeacherDashboardForCourse, "teacher-dashboard-for-course"},
    {BrowserContentType::WebPromo, "web-promo"},
    {BrowserContentType::TeacherCreateAccountPromo, "teacher-create-account-promo"},
    {BrowserContentType::TeacherPurchasePromo, "teacher-purchase-promo"},
};

std::string_view nameOf(BrowserContentType type) {
    for (const auto& [known, name] : kTypeToContentId) {
        if (known == type) return name;
    }
    // Reached for `None`, the one enumerator without a row.
    return {};
}

}

void BrowserUrlUtils::openContentUrl(BrowserContentType type, std::string_view contentId, std::string_view token) {
    data::CppUtil::openURL(contentUrl(type, contentId, token));
}

std::string BrowserUrlUtils::contentUrl(BrowserContentType type, std::string_view contentId, std::string_view token) {
    data::Query query = data::Query::client();
    query.addId("contenttype", nameOf(type)).addIfNotEmpty("contentid", contentId).addIfNotEmpty("t", token);
    return ServerUtils::getVexlorPath("/app/contentrd", query);
}

}
