#pragma once

#include "control/exploresession.h"

#include <QTimer>
#include <QWidget>

#include <array>

class DrawListView;
class ExploreControls;
class ExploreReadOuts;
class QLabel;
class QVBoxLayout;

// The Explore screen as the desktop shows it: owns the session, builds its
// controls, read-outs and pictures once from the session's view and lays
// them out by the arrangement the core chooses for the screen it is on (at
// one unit per pixel in a window, the screen's own size in full screen,
// where the lesson window enlarges it);
// turns what the learner does and its clock's ticks into the session's calls
// and after each call brings every widget into line with the new view,
// touching only what changed. The explanations go where the arrangement puts
// them, or below the screen.
class ExploreScreen : public QWidget {
    Q_OBJECT

  public:
    explicit ExploreScreen(QWidget* parent = nullptr);

    const ExploreSession& session() const { return exploreSession; }
    const ExploreView& view() const { return exploreSession.view(); }
    const ExploreFixedView& fixedView() const { return fixed; }
    const ExploreArrangementView& arrangement() const;

    ExploreControls& controls() const { return *settings; }
    ExploreReadOuts& readOuts() const { return *figures; }
    // The widget of a picture; hidden while the view does not show it.
    DrawListView* picture(ExplorePart part) const;
    // The explanations' paragraphs as a reader sees them, in their order.
    QStringList captionTexts() const;
    QTimer& timer() { return clock; }

    // The line a saved picture carries under what it shows: each setting
    // named with its value, the voltage among them.
    QString pictureLine() const;
    // The explanation of one picture while the explanations are shown, as
    // rich text; empty otherwise.
    QString captionParagraph(ExplorePart part) const;

    // Gives the keys to the first control, as a screen just shown does.
    void focusFirstControl();

    // One tick of the formation's clock, as its timeout runs it.
    void tick();
    void choose(const QString& id, int value);
    void pressStart();
    void setPaused(bool paused);
    void stepForward();
    void stepBack();
    void setSlowdown(int factor);
    void setReducedMotion(bool on);
    void setLabelsShown(bool on);
    void setExplanationsShown(bool on);
    // The explanations in larger letters; their heights in pixels, normal and
    // large, are the lesson's (FixedView::captionHeights), so that the one
    // switch means the same on either screen.
    void setLargeCaptions(bool on);
    void setCaptionHeights(const std::array<int, 2>& pixels);
    // Full screen or not: the arrangement chosen anew for the screen.
    void setFullScreen(bool on);
    // The arrangement for a window in a room of `available` pixels, or for
    // the whole screen of that size in full screen; laid out anew where it
    // changed.
    void fitTo(QSize available, bool fullScreen);
    // The settings a command line or a link opens, formed at their voltage
    // when `formed`.
    void openAt(const ContactSettings& settings, bool formed);

  signals:
    // The widgets have just been brought into line with a new view.
    void viewChanged();

  private:
    void build();
    // Every part where the arrangement puts it, the text at its height.
    void place();
    // The arrangement chosen anew for the room it has now; then placed and mirrored.
    void refit();
    // The room the arrangement is fitted to: the window's, or in full screen
    // the screen less the explanations below it.
    QSize arrangedRoom() const;
    void mirror();
    void mirrorCaptions();
    void mirrorTimer();
    void announce();
    void fitToContents();

    ExploreSession exploreSession;
    ExploreFixedView fixed;
    ExploreControls* settings = nullptr;
    ExploreReadOuts* figures = nullptr;
    std::array<DrawListView*, kExplorePartCount> pictures{};
    QWidget* captionRoom = nullptr;
    QVBoxLayout* captionLines = nullptr;
    std::vector<QLabel*> captions;
    std::array<int, 2> captionHeights{};
    // The room a window has on its screen, and the screen full screen fills.
    QSize windowedRoom;
    QSize fullScreenRoom;
    QTimer clock;
};
