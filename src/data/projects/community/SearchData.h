/*
 * Carries three separate lists from the cache to the search screen, each moved in at creation and
 * replaceable on its own.
 */
#pragma once

#include "data/projects/store/ProjectCatalog.h"
#include "engine/core/AutoreleasePool.h"

namespace data {

/// What a community search gives its screen: the projects found, and terms to search for next.
class SearchData : public engine::Object {
public:
    using Terms = std::vector<std::string>;

    // Empty lists are valid: `CommunityCache::getSearchData` passes empty terms when it has no
    // reply to read them from.
    static SearchData* create(Terms refinements, Terms topSearches, ProjectList results) {
        return engine::create<SearchData>(std::move(refinements), std::move(topSearches), std::move(results));
    }
    SearchData(Terms refinements, Terms topSearches, ProjectList results)
        : m_vRefinements(std::move(refinements)),
          m_vTopSearches(std::move(topSearches)),
          m_vResults(std::move(results)) {}

    const Terms& getRefinements() const { return m_vRefinements; }
    void setRefinements(Terms terms) { m_vRefinements = std::move(terms); }
    const Terms& getTopSearches() const { return m_vTopSearches; }
    void setTopSearches(Terms terms) { m_vTopSearches = std::move(terms); }
    // The reference is to the member itself, so a later `setSearchResults` changes what the holder
    // sees.
    const ProjectList& getSearchResults() const { return m_vResults; }
    void setSearchResults(ProjectList results) { m_vResults = std::move(results); }

private:
    // Both lists of terms keep the order of the reply when they come from `CommunityCache`.
    Terms m_vRefinements;
    Terms m_vTopSearches;
    ProjectList m_vResults;
};

}
