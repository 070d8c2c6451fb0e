#pragma once

#include "data/projects/community/CommunityCache.h"
#include "data/projects/store/ProjectCatalog.h"
#include "data/projects/store/ProjectCleanup.h"
#include "data/projects/store/ProjectFolder.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/projects/store/ProjectPaths.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"

namespace data {

/// The operations of the project store that need no handle, gathered under one name: all are static, and
/// `ProjectItem` offers them too. Main thread only.
class ProjectManager : public ProjectPaths,
                       public ProjectFolder,
                       public ProjectCatalog,
                       public ProjectLifecycle,
                       public ProjectCleanup,
                       public CommunityCache,
                       public ProjectRequests,
                       public ProjectCallbacks {};

}
