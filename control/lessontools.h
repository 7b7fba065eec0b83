#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The tools a teacher and a learner use beside the simulation, for both
// shells: the desktop puts them in its menu bar, one menu per section, and
// the web page in its lesson menu, in this order, with their names in the
// current language. What each does is the session's (control/session.h) or
// the shell's own (pictures, the link, full screen, quitting, the dialogs);
// whether each can be used now and whether a switch is on is the state
// view's (control/view.h). The group "screen" chooses the screen shown: the
// recorded lesson ("screenLesson", the first and the default) or Explore
// ("screenExplore"); the shell shows the one checked. The two are marked for
// the desktop, whose View menu holds them; the page shows them in a control
// of their own beside its lesson menu rather than in it, from the same two
// entries (their names, their group, their state). A shell adds only what its toolkit needs: the
// keys, the widgets, and the desktop's "…" after a tool that asks first.

// The shells that offer a tool: the page cannot quit or open dialogs; the
// desktop has no address to share.
enum class ToolShells : std::uint8_t { Both, Desktop, Page };

struct LessonToolView {
    std::string id; // "pause", "back", …: how the shell knows the tool
    std::string name;
    std::string group;   // the id of the group of choices it is one of; empty for none
    std::string section; // the id of its section (the desktop's menu)
    bool checkable = false;
    bool asks = false; // on the desktop it asks something first (where to save)
    ToolShells shells = ToolShells::Both;
    // The keys the core gives the tool, in Qt's portable spelling ("Ctrl+1"),
    // for both shells; empty where each shell keeps its own (every tool but
    // the two screens). The screens go by Ctrl+1 and Ctrl+2 on the desktop as
    // in a program of tabs; a page, whose browser takes Ctrl+digit for its
    // own tabs, offers them with Alt instead.
    std::vector<std::string> keys;
};

// A section of the tools: one of the desktop's menus, & before the letter
// that opens it with Alt.
struct ToolSectionView {
    std::string id;
    std::string name;
};

struct LessonToolsView {
    std::string menuName;                  // the button that opens the page's menu
    std::string speedName;                 // the group of the three speeds
    std::vector<ToolSectionView> sections; // in the desktop's menu bar's order
    std::vector<LessonToolView> tools;
    std::string linkCopied; // said when the link went to the clipboard
    std::string notSaved;   // said when a picture could not be made
};

// What a tool shows now: whether it can be used, and whether it is on (a
// switch, or the choice of its group that is made).
struct LessonToolState {
    bool enabled = true;
    bool checked = false;
};

// What the tools' states follow: the pace and the learner's switches.
struct ToolInputs {
    bool paused = false;
    int slowdown = 1;
    bool canStepBack = false;
    bool canStepForward = false;
    bool labels = false;
    bool explanations = false;
    bool largeCaptions = false;
    bool fullScreen = false;
    bool explore = false; // the Explore screen is shown, not the lesson
};

LessonToolsView MakeLessonToolsView();

// Each tool's state now, in the order of MakeLessonToolsView().tools.
std::vector<LessonToolState> LessonToolStates(const ToolInputs& now);

// The index of the tool with this id in MakeLessonToolsView().tools, or -1.
int LessonToolIndex(std::string_view id);
