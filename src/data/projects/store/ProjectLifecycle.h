#pragma once

#include <string>
#include <string_view>

namespace data {

class CourseModuleProject;
class ProjectItem;

enum class CopyInto {
    MyProjects,
    Temporary,  ///< becomes one of the user's projects at its first save, and is purged without one
};

/// Makes, keeps and deletes project folders on the device.
class ProjectLifecycle {
public:
    /// Copies `source`, or with none the blank template, to a folder with a new id. The copy appears whole or not
    /// at all; when it fails, the handle is not `isReady`. A source that a version still has to come back into is
    /// copied only once it is back.
    static ProjectItem* addProjectStatic(const ProjectItem* source, CopyInto place);
    static ProjectItem* addTemporaryCourseProjectStatic(const CourseModuleProject& module);

    /// Records that the editor has saved into `dir`. A temporary copy moves to the user's projects: the answer is
    /// then its new folder, ending in a slash, and otherwise empty.
    static std::string afterSaveProjectStatic(std::string_view dir);
    /// Deletes the folder if it is a temporary copy that was never saved.
    static void afterClosingProjectWithoutSaving(std::string_view dir);
    /// Does so with every temporary copy.
    static void purgeTempProjectsStatic();

    /// Refuses a path that was made of an empty or climbing id.
    static void deleteProjectOnDevice(std::string_view dir);
    static void deleteProjectOnDevice(const ProjectItem* project);
    /// Only if it `isShared`.
    static void deleteSharedProject(const ProjectItem* project);

    /// Marks a folder as changed now, by whoever is signed in, and as waiting for an upload.
    static void recordLocalChange(std::string_view dir);

    // A save that the user did not ask for, as on going to the background, keeps their work safe while they have
    // not yet said whether to keep it. What they last chose to keep is put aside first, and "Don't save" puts it
    // back. Such a save deletes no media, so that those which the version put aside names stay.

    /// Puts aside the documents, pictures and state files of `dir`. Answers where, or empty when they could not be.
    static std::string keepChosenVersion(std::string_view dir);
    /// Puts them back over `dir`, which may be where the project moved since, and drops them. A new project that
    /// such a save moved among the user's projects stays there, as it was made: no project goes for it. False when
    /// they could not all be put back: they then stay aside and come back with `finishRestores`.
    static bool restoreChosenVersion(std::string_view kept, std::string_view dir);
    /// Puts back whole the versions whose return the end of the app or a full disk cut short. At every start.
    static void finishRestores();
    /// Gives up the returns into `dir` that are still to be finished: a save of the project since has the last word.
    static void forgetReturnsInto(std::string_view dir);
    /// Puts back whole the versions still to come back into `dir`. False while one of them could not be: the folder
    /// then holds some of each version, and is neither opened nor sent nor replaced until it is whole.
    static bool finishRestoresInto(std::string_view dir);
    /// Whether a version put aside is still to come back into `dir`: until it has, the media it names must stay.
    static bool returnWaitsInto(std::string_view dir);
    static void dropChosenVersion(std::string_view kept);
    /// Drops every version put aside, which only an editor that is open may still need, once those on their way
    /// back are back.
    static void dropChosenVersions();
};

}
