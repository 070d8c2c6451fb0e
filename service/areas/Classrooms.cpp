/*
 * Keeps classes and their members in two tables, such that joining a class makes it the learner's
 * one current class. What joinClassroom writes, classroomsOf reads back for the course list;
 * forgetClassrooms removes an owner's memberships and leaves the classes themselves.
 */
#include "service/areas/Classrooms.h"

#include "service/areas/accounts/Accounts.h"

namespace service {

void joinClassroom(Store& store, const User& user, std::string_view name, std::string_view teacher) {
    if (name.empty()) throw ApiError(Status::BadRequest, "A class needs a name.");
    // An existing class takes a new teacher when one is given; for an empty text the WHERE skips
    // the update and the old one stays.
    store.db.run(
        "INSERT INTO classrooms(name, teacher) VALUES(?, ?) ON CONFLICT(name) DO UPDATE SET teacher = "
        "excluded.teacher WHERE excluded.teacher != ''",
        std::string(name), std::string(teacher));
    const std::int64_t id = store.db.number("SELECT id FROM classrooms WHERE name = ?", std::string(name));
    // This has to come before the insert, or it would clear the flag that the insert sets.
    store.db.run("UPDATE classroom_members SET current = 0 WHERE owner = ?", user.ownerKey());
    store.db.run(
        "INSERT INTO classroom_members(classroom, owner, current) VALUES(?, ?, 1) ON CONFLICT(classroom, owner) DO "
        "UPDATE SET "
        "current = 1",
        id, user.ownerKey());
}

Json classroomsOf(Store& store, const User& user) {
    Json list = Json::array();
    for (const Row& row : store.db.all("SELECT classrooms.id, name, teacher, current FROM classroom_members JOIN "
                                       "classrooms ON classroom = classrooms.id WHERE owner = ? ORDER BY classrooms.id",
                                       user.ownerKey())) {
        list.push(Json::object({{"classid", std::to_string(row.integer("id"))},
                                {"classname", row.text("name")},
                                {"teachername", row.text("teacher")},
                                {"isCurrentClass", row.flag("current")}}));
    }
    return list;
}

void forgetClassrooms(Store& store, const std::string& owner) {
    store.db.run("DELETE FROM classroom_members WHERE owner = ?", owner);
}

}
