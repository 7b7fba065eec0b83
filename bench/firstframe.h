#pragma once

#include <QObject>

class QWidget;

// Tells the start-up benchmark when a window's first frame has been painted,
// then ends the event loop. The runner passes the write end of a pipe in
// KOV_FIRST_FRAME_FD; one byte is written to it once the first paint of the
// window has completed (a zero timer set from inside the paint fires only
// after the whole frame has been painted and flushed).
class FirstFrame : public QObject {
  public:
    explicit FirstFrame(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window;
    bool seen = false;
};
