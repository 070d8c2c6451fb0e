#pragma once

/// The entries of the main menu and the toolbar buttons that every screen understands. An id is the tag of its item,
/// and screens add numbers of their own, so these are plain integers.
namespace appui::MenuId {

enum : int {
    SoundOn = 1001,
    SoundOff = 1002,
    Create = 1003,
    Community = 1004,
    Projects = 1005,
    Home = 1007,
    ClearProjectCaches = 1008,  ///< deletes every local project, without asking
    Logout = 1009,
    Login = 1011,
    Back = 1013,
    CreateProject = 1014,
    LeaveSeedScreen = 1021,
    HomeButton = 1022,
    CloseButton = 1023,  ///< also goes home
    CreateMinecraftProject = 1024,
    BackTwoScreens = 1025,
    MinecraftPermissions = 1039,
    Debug2 = 1297,
    Debug1 = 1298,
    Debug = 1299,
};

}
