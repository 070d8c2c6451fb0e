#pragma once

namespace appui {

/// The groups that the bulk download can fetch, in the order in which they are offered and fetched.
enum class BulkDownloadCategory {
    HomeTabletCourses = 0,
    HomeDeviceCourses = 1,
    HomeMinecraftCourses = 2,
    SchoolCourses = 3,
    TemplateCategories = 4,
};

}
