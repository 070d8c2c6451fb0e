/*
 * Picks a project's facts out of the "index.json" in its archive during one pass over the bytes.
 * projectFactsOf hands them to scanJson, which drives a FactsScanner; that keeps a stack with a
 * frame for each open container, whose role tells where in the document it stands. Names count
 * only in the containers where they are expected. The root and its "project" object fill separate
 * records, and facts() chooses between them, so it has to be called after the scan.
 */
#include "service/areas/ProjectFacts.h"

#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "service/areas/community/ProjectRecords.h"
#include "service/http/ApiError.h"
#include "service/support/Archive.h"
#include "service/support/Json.h"
#include "service/support/Utf8.h"

namespace service {
namespace {

/// Real projects' documents are some kilobytes, the largest a few hundred.
constexpr std::size_t kMostDocumentBytes = 8 << 20;

/// Hears the facts in a project's document as it is read. Of two members of one name the first counts, and a member
/// of another type than expected counts as missing.
class FactsScanner : public JsonScanner {
public:
    // A "project" object takes the place of the root even where it says less: with "projectName"
    // at the root and only three levels in "project", the name comes out empty and the levels are
    // 3. Only the type falls back to the root. Missing or empty levels count as 1.
    ProjectFacts facts() const {
        const Found& project = m_bProjectIsObject ? m_project : m_root;
        ProjectFacts facts{.name = cutText(project.name.value_or(project.shortName.value_or("")), kMostFactBytes),
                           .type = cutText(project.type ? *project.type : m_root.type.value_or(""), kMostFactBytes),
                           .description = cutText(project.description.value_or(""), kMostDescriptionBytes),
                           .tags = cutText(m_sTags, kMostFactBytes),
                           .original = m_original.value_or(""),
                           .difficulty = cutText(m_difficulty.value_or(""), kMostFactBytes),
                           .levels = project.levels > 0 ? project.levels : 1,
                           .hasNotes = m_iNotes > 0};
        // An original that is no project id is dropped, and the upload still goes through.
        if (!isProjectId(facts.original)) facts.original.clear();
        return facts;
    }
    bool isObject() const { return m_bRootIsObject; }

    // Only notes the name in the innermost frame; the scalar or container that follows is judged
    // by it. An unknown name becomes Key::Other, whose value _member passes over.
    void key(std::string_view name) override {
        Frame& frame = m_vFrames.back();
        frame.key = Key::Other;
        for (const auto& [word, key] : kKeys) {
            if (name == word) frame.key = key;
        }
    }

    void scalar(std::optional<std::string_view> text) override {
        // A document that is a lone scalar opens no frame. It leaves m_bRootIsObject false, and
        // projectFactsOf refuses it.
        if (m_vFrames.empty()) return;
        Frame& frame = m_vFrames.back();
        // Each tag brings its own blank, so "cat" and "dog" give "cat dog " with one at the end.
        if (frame.role == Role::Tags && text) m_sTags += std::string(*text) + ' ';
        _counted(frame);
        if (frame.isObject) _member(frame, text, std::nullopt);
    }

    void begin(bool isObject) override {
        Role role = Role::Other;
        if (m_vFrames.empty()) {
            m_bRootIsObject = isObject;
            role = isObject ? Role::Root : Role::Other;
        } else {
            Frame& frame = m_vFrames.back();
            // A container counts as an element of its parent before its own frame is pushed. Two
            // objects in "levels" thus make 2, whatever they hold inside.
            _counted(frame);
            if (frame.isObject) role = _member(frame, std::nullopt, isObject);
        }
        // This may move the frames in memory, so the reference to the parent's frame must not be
        // used from here on.
        m_vFrames.push_back({role, isObject});
    }

    void end() override { m_vFrames.pop_back(); }

private:
    // What lies in a container of role Other is ignored, yet it gets a frame too, so that each
    // end() pops the right one.
    enum class Role { Other, Root, Project, Metadata, Tags, Levels, Notes };
    enum class Key {
        Other,
        ProjectName,
        Name,
        ProjectType,
        Description,
        Levels,
        Project,
        Metadata,
        Notes,
        DerivedFrom,
        Difficulty,
        Tags
    };
    // A word gives the same key at any depth; whether it means anything there is for _member to
    // decide by the frame's role.
    static constexpr std::pair<std::string_view, Key> kKeys[] = {
        {"projectName", Key::ProjectName}, {"name", Key::Name},     {"projectType", Key::ProjectType},
        {"description", Key::Description}, {"levels", Key::Levels}, {"project", Key::Project},
        {"metadata", Key::Metadata},       {"notes", Key::Notes},   {"derivedFrom", Key::DerivedFrom},
        {"difficulty", Key::Difficulty},   {"tags", Key::Tags},
    };

    struct Frame {
        Role role;
        bool isObject;
        Key key = Key::Other;
    };
    /// What the document, or its "project" object, says of the project.
    struct Found {
        // Comes from "projectName", while "name" fills shortName, which serves only when this has
        // no value. An empty "projectName" is a value and still wins.
        std::optional<std::string> name;
        std::optional<std::string> shortName;
        std::optional<std::string> type;
        std::optional<std::string> description;
        std::int64_t levels = 0;
    };

    /// The first member of a name decides; a text member is kept only when it is text.
    static void _first(std::set<Key>& seen, Key key, std::optional<std::string>& into,
                       std::optional<std::string_view> text) {
        // The name is marked as seen before the type matters: after "name": 5, a later "name":
        // "Cat" is ignored too.
        if (seen.insert(key).second && text) into = std::string(*text);
    }

    void _counted(Frame& frame) {
        if (frame.role == Role::Levels) ++m_pLevelsOf->levels;
        if (frame.role == Role::Notes) ++m_iNotes;
    }

    /// Takes a member's value, and answers what a container there is.
    Role _member(Frame& frame, std::optional<std::string_view> text, std::optional<bool> container) {
        const bool isRoot = frame.role == Role::Root;
        if (isRoot || frame.role == Role::Project) {
            Found& found = isRoot ? m_root : m_project;
            std::set<Key>& seen = isRoot ? m_rootSeen : m_projectSeen;
            switch (frame.key) {
                case Key::ProjectName: _first(seen, frame.key, found.name, text); break;
                case Key::Name: _first(seen, frame.key, found.shortName, text); break;
                case Key::ProjectType: _first(seen, frame.key, found.type, text); break;
                case Key::Description: _first(seen, frame.key, found.description, text); break;
                case Key::Levels:
                    // A scalar comes with no container value, which equals neither true nor false,
                    // so this lets only an array through.
                    if (seen.insert(frame.key).second && container == false) {
                        // Must be set before the role is returned, since _counted follows the
                        // pointer without a check for each element.
                        m_pLevelsOf = &found;
                        return Role::Levels;
                    }
                    break;
                case Key::Project:
                    // Only the root may open a project; a "project" inside the project object is
                    // passed over.
                    if (isRoot && seen.insert(frame.key).second && container == true) {
                        m_bProjectIsObject = true;
                        return Role::Project;
                    }
                    break;
                case Key::Metadata:
                    if (isRoot && seen.insert(frame.key).second && container == true) return Role::Metadata;
                    break;
                case Key::Notes:
                    if (isRoot && seen.insert(frame.key).second && container == false) return Role::Notes;
                    break;
                default: break;
            }
        } else if (frame.role == Role::Metadata) {
            switch (frame.key) {
                case Key::DerivedFrom: _first(m_metadataSeen, frame.key, m_original, text); break;
                case Key::Difficulty: _first(m_metadataSeen, frame.key, m_difficulty, text); break;
                case Key::Tags:
                    if (m_metadataSeen.insert(frame.key).second && container == false) return Role::Tags;
                    break;
                default: break;
            }
        }
        return Role::Other;
    }

    std::vector<Frame> m_vFrames;
    bool m_bRootIsObject = false;
    bool m_bProjectIsObject = false;
    Found m_root;
    Found m_project;
    Found* m_pLevelsOf = nullptr;
    // One set for each place, because the root and the project object may both use a name such as
    // "levels" without the one hiding the other.
    std::set<Key> m_rootSeen, m_projectSeen, m_metadataSeen;
    std::optional<std::string> m_original;
    std::optional<std::string> m_difficulty;
    std::string m_sTags;
    std::int64_t m_iNotes = 0;
};

}

ProjectFacts projectFactsOf(const std::filesystem::path& upload) {
    FactsScanner scanner;
    const bool found = readZipEntry(upload, ZipOwner::Caller, "index.json", [&](const ByteSource& bytes) {
        try {
            scanJson(bytes, scanner, kMostDocumentBytes);
        } catch (const ApiError& error) {
            // Only the message changes here; other errors go on as they came.
            if (error.status() == Status::PayloadTooLarge) throw ApiError(error.status(), "The project is too large.");
            throw;
        }
    });
    // An archive without "index.json" and a document that is an array or a scalar get the same
    // answer. An empty object passes, with empty texts and one level.
    if (!found || !scanner.isObject()) throw ApiError(Status::BadRequest, "The project is damaged.");
    return scanner.facts();
}

}
