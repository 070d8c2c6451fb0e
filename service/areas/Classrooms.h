#pragma once

// The classes that a teacher keeps outside the app. Here a class is only a name, its teacher's name and its learners;
// whoever runs the service puts a learner into one.

#include "service/store/Store.h"
#include "service/support/Json.h"

#include <string_view>

namespace service {

struct User;

/// The tables, a step of the courses' history.
inline constexpr Sql kClassroomTables = R"(
    CREATE TABLE classrooms(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, teacher TEXT NOT NULL DEFAULT '');
    CREATE TABLE classroom_members(
        classroom INTEGER NOT NULL REFERENCES classrooms ON DELETE CASCADE,
        owner TEXT NOT NULL,
        current INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY(classroom, owner)))";

/// Puts the user into the class of that name, which it makes when there is none, and makes it their current one.
void joinClassroom(Store& store, const User& user, std::string_view name, std::string_view teacher);

/// The user's classes as the course list tells them: "classid", "classname", "teachername", "isCurrentClass".
Json classroomsOf(Store& store, const User& user);

/// Drops the owner from every class.
void forgetClassrooms(Store& store, const std::string& owner);

}
