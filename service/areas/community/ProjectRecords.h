#pragma once

// What the areas of projects share: ids, the stored files of a project, who may see it, the records that lists give
// of it, and taking it into the community or out again.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "service/Area.h"
#include "service/support/Archive.h"

namespace service {

/// Only an id of letters and digits names a project: it is also a folder name on the device.
bool isProjectId(std::string_view id);

/// The id in the first of these parameters that the request has. Missing or empty is a bad request, and so is an id
/// that could not be a folder name.
std::string projectIdIn(const Request& request, std::initializer_list<std::string_view> names);

std::int64_t secondsNow();

/// Zips the files into one folder named by the id, as the app unpacks every project it downloads.
Reply projectArchive(std::string_view id, const Archive& files);
/// The same for a stored project with files added, its files copied as they are while the reply is sent. `withLibrary`
/// adds the files of the media library that the project names, for a device that has no library of its own yet.
Reply storedProjectArchive(Store& store, std::string_view id, const std::string& blob, const Archive& added,
                           bool withLibrary);

/// The archive of one file of a stored project in its folder, copied as it is while the reply is sent.
Reply storedFileArchive(Store& store, std::string_view id, const std::string& blob, std::string_view path);
bool storedFileExists(Store& store, const std::string& blob, std::string_view path);

enum class Access { None, Public, Owner };
/// The owner sees the latest version; anybody else only the approved one, and only while it is in the community.
Access accessTo(const Row& project, const std::string& caller);

/// The record of a project for its owner: the latest version, with its review.
Json ownRecord(Store& store, const Row& project, const std::string& caller);
/// The record of the approved version, as the community lists show it to this caller.
Json publicRecord(Store& store, const Row& project, const std::string& caller);

/// Puts the latest version up for review, in place of one that waited. Until it is approved the community sees the
/// version approved before, with its name, tags, difficulty, type and original, or nothing.
void submit(Store& store, const std::string& id);
/// The version that waits for review, as a short tag that changes with each submission; empty when none waits.
std::string submittedVersion(const Row& project);
/// Makes the version that waits for review the public one and lists it in the community; with none waiting, keeps
/// the public one and forgets its reports. False when there is neither.
bool approve(Store& store, const std::string& id);
/// Forgets the version that waits for review; the public one stays.
void dropSubmission(Store& store, const std::string& id);
/// Takes the project out of the community, with what waited for review; the owner keeps it.
void unlist(Store& store, const std::string& id);
/// Removes the file of one of the project's versions ("blob", "public_blob" or "submitted_blob") unless another of
/// them is the same file.
void releaseVersion(Store& store, const Row& project, std::string_view column);
/// Deletes the project with its files and all that refers to it.
void deleteProject(Store& store, const std::string& id);

}
