#pragma once

#include "control/exploreview.h"
#include "control/picturename.h"
#include "model/moment.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class Explanations;
class ExploreScreen;
class SimulationView;
class QAction;
class QMenu;
class ScaledView;

// The program's top-level window: the simulation as it always was, with the
// tools a teacher reaches for around it in a menu bar: saving a picture of
// the simulation or of its band diagram; the lesson's pace (pause, a tick
// forward or back, full, half or quarter speed); the band diagram's labels,
// the explanations under the pictures and full screen for a projector; the
// keys of every action and the About box. Beside the lesson, the first screen
// and the one it opens on, the Explore screen, chosen from the View menu;
// the tools act on the screen shown.
class LessonWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit LessonWindow(QWidget* parent = nullptr);

    SimulationView& simulationView() const { return *simulation; }
    const Explanations& explanations() const { return *captions; }
    const ScaledView& fullScreenView() const { return *scaled; }
    ExploreScreen& exploreScreen() const { return *explore; }

    // Shows the Explore screen, or the lesson when `explore` is false.
    void showExplore(bool explore);
    bool exploreShown() const;

    // The action of the lesson tool with this id ("pause", "savePicture", …:
    // control/lessontools.h), or null for one the desktop does not offer.
    QAction* tool(std::string_view id) const;
    QAction* savePictureAction() const { return tool("savePicture"); }
    QAction* saveBandDiagramAction() const { return tool("saveBandDiagram"); }
    QAction* quitAction() const { return tool("quit"); }
    QAction* pauseAction() const { return tool("pause"); }
    QAction* stepForwardAction() const { return tool("forward"); }
    QAction* stepBackAction() const { return tool("back"); }
    // Full, half and quarter speed: slowdown 1, 2 and 4.
    QAction* speedAction(int slowdown) const;
    QAction* labelsAction() const { return tool("labels"); }
    QAction* explanationsAction() const { return tool("explanations"); }
    QAction* fullScreenAction() const { return tool("fullScreen"); }
    QAction* keysAction() const { return tool("keys"); }
    // Opens the About box: the program's name, version and licence.
    QAction* aboutAction() const { return tool("about"); }

    // A picture of the whole simulation (with the explanations below it while
    // they are shown) or of its band diagram as it is now (with its labels
    // and, while the explanations are shown, its own caption), at twice the
    // screen's pixels: each line, letter and picture drawn anew at that size.
    // Under it, the line that says the moment (PictureLine).
    QImage picture(PictureSubject subject) const;
    // The texts the picture sets under what it shows, as a reader sees
    // them: the band diagram's caption for its picture while the
    // explanations are shown, then the line that says the moment.
    QStringList pictureTexts(PictureSubject subject) const;
    // Writes the picture as PNG; false when it cannot be written, with `why`
    // (when given) saying so in the program's language. A file already at
    // `path` is replaced only by the whole new picture, and kept as it was
    // on any failure.
    bool writePicture(PictureSubject subject, const QString& path, QString* why = nullptr) const;

    // The same of the Explore screen: the whole screen, or one of its
    // pictures (`part`); under it, the line that names the settings.
    QImage explorePicture(std::optional<ExplorePart> part) const;
    QStringList explorePictureTexts(std::optional<ExplorePart> part) const;
    bool writeExplorePicture(std::optional<ExplorePart> part, const QString& path,
                             QString* why = nullptr) const;

    // Opens what a command line or a link asks for: the lesson at its
    // moment, or the Explore screen at its settings; each with its labels
    // and explanations as asked.
    void open(const Moment& moment);

    void setLabelsShown(bool shown);
    void setExplanationsShown(bool shown);
    void setFullScreenShown(bool on);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildMenus();
    static QList<QKeySequence> keysFor(std::string_view id);
    void run(std::string_view id, bool checked);
    void askAndSave(PictureSubject subject);
    void askAndSaveExplore(std::optional<ExplorePart> part);
    void askAndWrite(const QString& title, const QString& proposed,
                     const std::function<bool(const QString&, QString*)>& write);
    QImage render(QWidget* shown, const QRect& area, const QStringList& below) const;
    QStringList explorePictureParagraphs(std::optional<ExplorePart> part) const;
    void showKeys();
    void showAbout();
    void followView();
    void fitToContents();
    QStringList pictureParagraphs(PictureSubject subject) const;

    SimulationView* simulation;
    ExploreScreen* explore;
    Explanations* captions;
    ScaledView* scaled;
    QString pictureFolder;
    QPoint normalPlace; // where the window stood before full screen
    // The control of each screen that had the keys when it was left.
    QPointer<QWidget> lessonFocus;
    QPointer<QWidget> exploreFocus;

    // The action of each lesson tool, in the core's order; null where the
    // desktop does not offer it.
    std::vector<QAction*> tools;
    QAction* leaveFullScreen = nullptr;
};
