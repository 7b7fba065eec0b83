#pragma once

#include "control/view.h"
#include "model/layout.h"

class QWidget;

// What screen readers and other assistive tools learn about the window
// through Qt's accessibility interfaces. The words come from the core
// (control/descriptions.h); this side only builds Qt's interfaces around them.
//
// The tree is the window with five parts in reading order: the band diagram,
// the controls (the button, named by its caption; the read-out; the voltage
// scroll bar, named "Vnější napětí", whose value reads as the read-out says
// it, e.g. "-1,5 V"), the circuit, the current–voltage characteristic and the
// concentration graph shown. Each picture is one leaf with a short Czech
// description of what it shows now; its sprites, signs and marker are details
// of that picture, not parts of the tree.

// What the interfaces need of a window: the core's view it shows and the
// widget it built for each control (null until built). A top-level widget
// that is not one of these keeps Qt's own interfaces.
class AccessibleWindow {
  public:
    virtual ~AccessibleWindow() = default;
    virtual const FixedView& fixedView() const = 0;
    virtual const StateView& stateView() const = 0;
    virtual QWidget* control(Control c) const = 0;
};

// Installs the interfaces above. Call once before the window is created; an
// interface Qt made for a widget earlier stays in use for that widget.
void installAccessibleInterfaces();

// Tells assistive tools what the view says a screen reader should hear now:
// each picture announced gets a description-changed event. Call after the
// window has brought its widgets into line with the view. Qt passes the news
// on only while a tool listens.
void announceAccessibleChanges(const AccessibleWindow& window);

// The dynamic property in which a picture's widget keeps the description
// last announced for it.
inline constexpr char kAnnouncedDescription[] = "announcedDescription";
