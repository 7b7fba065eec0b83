#pragma once

#include <string>
#include <vector>

// The tools a teacher and a learner use beside the simulation, as a shell
// that has no menu bar of its own (the web page) lists them in its lesson
// menu, in this order, with their names in the current language. What each
// does is the session's (control/session.h) or the shell's own (pictures,
// the link, full screen); only the words and the order are made here.
struct LessonToolView {
    std::string id; // "pause", "back", …: how the shell knows the tool
    std::string name;
    std::string group; // the id of the group of choices it is one of; empty for none
};

struct LessonToolsView {
    std::string menuName;  // the button that opens the menu
    std::string speedName; // the group of the three speeds
    std::vector<LessonToolView> tools;
    std::string linkCopied; // said when the link went to the clipboard
    std::string notSaved;   // said when a picture could not be made
};

LessonToolsView MakeLessonToolsView();
