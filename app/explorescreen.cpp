/*
 * Runs the Explore session behind a set of widgets. The learner's choices, the clock's ticks and
 * the public setters each call the session, and mirror then copies its view into the controls,
 * read-outs, pictures, explanations and timer. A change of room goes through refit instead, which
 * has the session choose an arrangement, lays the widgets out with place and then mirrors. The
 * widgets are made once in build, after the session is first fitted to the window's room, since
 * the layout is read from the view.
 */
#include "explorescreen.h"

#include "app/accessibility.h"
#include "app/drawlistview.h"
#include "app/explanations.h"
#include "app/exploreaccessibility.h"
#include "app/explorecontrols.h"
#include "app/explorereadouts.h"
#include "app/qttext.h"

#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The parts that are pictures, in the order the screen builds them.
constexpr std::array kPictureParts{ExplorePart::Before, ExplorePart::Bands, ExplorePart::Carriers,
                                   ExplorePart::Characteristic};

std::size_t at(ExplorePart part) {
    return static_cast<std::size_t>(part);
}

QRect toQRect(const Rect& r) {
    return {r.left, r.top, r.width, r.height};
}

// For a part, this means the arrangement leaves it out; for the captions, that they go below the
// arrangement.
bool empty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

// What a window's content may take of a screen: its free area less the
// window's title bar and frame and the menu bar.
constexpr int kWindowDecorations = 64;

// Only the height is reduced: 1920 by 1040 free pixels leave 1920 by 976.
QSize windowRoom(const QScreen& screen) {
    return screen.availableGeometry().size() - QSize(0, kWindowDecorations);
}

} // namespace

ExploreScreen::ExploreScreen(QWidget* parent) : QWidget(parent), fixed(MakeExploreFixedView()) {
    setObjectName(QStringLiteral("explore"));
    setAccessibleName(qtText(fixed.name));
    installExploreAccessibleInterfaces();
    // Without a screen the session keeps the arrangement it starts with, and windowedRoom stays
    // unset until fitTo or setFullScreen gives one.
    if (const QScreen* shown = screen()) {
        windowedRoom = windowRoom(*shown);
        exploreSession.fitWindowTo(windowedRoom.width(), windowedRoom.height());
    }
    build();
    connect(&clock, &QTimer::timeout, this, &ExploreScreen::tick);
    mirror();
}

// The view holds only which arrangement is chosen. Ask again after the session has been fitted, as
// it may have chosen another.
const ExploreArrangementView& ExploreScreen::arrangement() const {
    return fixed.arrangements[static_cast<std::size_t>(view().arrangement)];
}

void ExploreScreen::build() {
    const ExploreView& now = view();
    settings = new ExploreControls(now.controls, this);
    connect(settings, &ExploreControls::chosen, this, &ExploreScreen::choose);
    connect(settings, &ExploreControls::pressed, this, [this] { pressStart(); });

    figures = new ExploreReadOuts(now, this);

    // Made in the view's reading order, which a screen reader follows.
    std::vector<ExplorePart> order;
    for (const ExplorePicture& picture : now.pictures) {
        order.push_back(picture.part);
    }
    // Parts the first view does not show get a widget too, after the others. mirror relies on
    // this: it uses the widget of each picture part without a null check.
    for (const ExplorePart part : kPictureParts) {
        if (std::find(order.begin(), order.end(), part) == order.end()) {
            order.push_back(part);
        }
    }
    for (const ExplorePart part : order) {
        auto* shown = new DrawListView(this);
        shown->setObjectName(QStringLiteral("picture%1").arg(int(part)));
        shown->setVisible(false);
        pictures[at(part)] = shown;
    }

    // The explanations' room: where the arrangement puts them, else below
    // the screen across its width.
    captionRoom = new QWidget(this);
    captionRoom->setObjectName(QStringLiteral("captions"));
    captionLines = new QVBoxLayout(captionRoom);
    captionLines->setContentsMargins(8, 4, 8, 4);
    captionLines->setSpacing(6);
    captionLines->addStretch();
    captionRoom->setVisible(false);
    // Last, because it sets the geometry of everything made above.
    place();
}

void ExploreScreen::place() {
    const ExploreArrangementView& given = arrangement();
    // The text no lower than the smallest where it is seen: at one unit per
    // pixel in a window, enlarged (or reduced) with the arrangement in full
    // screen.
    const QSize fitted = arrangedRoom();
    // In a window one unit is one pixel; in full screen the arrangement is enlarged or reduced
    // afterwards, and the text with it.
    const double scale = view().switches.fullScreen && !fitted.isEmpty()
                             ? ExploreFitScale(given, fitted.width(), fitted.height())
                             : 1.0;
    // At a scale of 0.5 the text has to be twice kExploreSmallestText to be seen at that size.
    // Rounding up keeps it from falling just short.
    const int text = std::max(given.textHeight, int(std::ceil(kExploreSmallestText / scale)));
    // Set on the screen, the size passes down to child widgets that set none of their own.
    if (font().pixelSize() != text) {
        QFont shown = font();
        shown.setPixelSize(text);
        setFont(shown);
    }
    const QRect controls = toQRect(given.parts[at(ExplorePart::Controls)]);
    settings->setGeometry(controls);
    settings->setVisible(!controls.isEmpty());
    const QRect readOuts = toQRect(given.parts[at(ExplorePart::ReadOuts)]);
    figures->setGeometry(readOuts);
    figures->setVisible(!readOuts.isEmpty());
    for (const ExplorePart part : kPictureParts) {
        // Only the corner is set; the picture's size is not touched here.
        pictures[at(part)]->move(toQRect(given.parts[at(part)]).topLeft());
    }
    // With no place of their own, the captions start as a strip of no height at the arrangement's
    // foot, which fitToContents then opens up.
    const QRect room =
        empty(given.captions) ? QRect(0, given.height, given.width, 0) : toQRect(given.captions);
    captionRoom->setGeometry(room);
    fitToContents();
}

// Each mode's room is kept apart, so leaving full screen finds the window's again. Which one refit
// uses depends on the view's switch, not on `fullScreen`.
void ExploreScreen::fitTo(QSize available, bool fullScreen) {
    if (fullScreen) {
        fullScreenRoom = available;
    } else {
        windowedRoom = available;
    }
    refit();
}

// Full screen enlarges the arrangement to the screen, less the explanations'
// share where they go below it.
QSize ExploreScreen::arrangedRoom() const {
    if (!view().switches.fullScreen) {
        return windowedRoom;
    }
    const bool below = view().switches.explanations && empty(arrangement().captions);
    // If captionsBelow were 0.25, a screen 1080 high would leave 810 for the arrangement.
    const double share = below ? 1 - fixed.captionsBelow : 1.0;
    return {fullScreenRoom.width(), int(std::lround(fullScreenRoom.height() * share))};
}

void ExploreScreen::refit() {
    if (view().switches.fullScreen) {
        const QSize whole = fullScreenRoom;
        // Fitted twice: arrangedRoom asks the current arrangement whether its captions go below,
        // so one must first be chosen for the whole screen. The second fit uses the room that is
        // then left.
        exploreSession.fitTo(whole.width(), whole.height(), false);
        const QSize room = arrangedRoom();
        exploreSession.fitTo(room.width(), room.height(), false);
    } else {
        exploreSession.fitWindowTo(windowedRoom.width(), windowedRoom.height());
    }
    place();
    mirror();
}

// The controls and read-outs are parts as well but have no picture, so they give null.
DrawListView* ExploreScreen::picture(ExplorePart part) const {
    return at(part) < pictures.size() ? pictures[at(part)] : nullptr;
}

QStringList ExploreScreen::captionTexts() const {
    QStringList texts;
    if (!captionRoom->isHidden()) {
        for (const QLabel* label : captions) {
            texts << QTextDocumentFragment::fromHtml(label->text()).toPlainText();
        }
    }
    return texts;
}

// Joins the entries as "name: value, name: value". Buttons are left out, and so is a choice whose
// value is no option's index.
QString ExploreScreen::pictureLine() const {
    QStringList named;
    for (const ExploreControl& control : view().controls) {
        QString value;
        if (control.kind == ExploreControlKind::Choice && control.value >= 0 &&
            std::size_t(control.value) < control.options.size()) {
            value = qtText(control.options[std::size_t(control.value)].text);
        } else if (control.kind == ExploreControlKind::Steps) {
            value = qtText(control.valueText);
        } else {
            continue;
        }
        named << QStringLiteral("%1: %2").arg(qtText(control.label), value);
    }
    return named.join(QStringLiteral(", "));
}

// Captions carry their part as a plain int, hence the cast. With the explanations off the view has
// none, and the result is empty.
QString ExploreScreen::captionParagraph(ExplorePart part) const {
    for (const Caption& caption : view().captions) {
        if (caption.part == int(part)) {
            return Explanations::paragraph(caption);
        }
    }
    return {};
}

void ExploreScreen::focusFirstControl() {
    if (!view().controls.empty()) {
        if (QWidget* first = settings->editor(QString::fromStdString(view().controls.front().id))) {
            first->setFocus(Qt::OtherFocusReason);
        }
    }
}

// The session's answer says whether the view changed, here and in the calls below that test it;
// without a change there is nothing to mirror.
void ExploreScreen::tick() {
    if (exploreSession.tick()) {
        mirror();
    }
}

void ExploreScreen::choose(const QString& id, int value) {
    if (exploreSession.choose(id.toStdString(), value)) {
        mirror();
    } else {
        // A value the session refused: the control goes back to the view's.
        settings->mirror(view().controls);
    }
}

void ExploreScreen::pressStart() {
    if (exploreSession.pressStart()) {
        mirror();
    }
}

// The clock is not touched here: mirror starts or stops it from the view's timer state.
void ExploreScreen::setPaused(bool paused) {
    if (paused) {
        exploreSession.pause();
    } else {
        exploreSession.resume();
    }
    mirror();
}

void ExploreScreen::stepForward() {
    if (exploreSession.stepForward()) {
        mirror();
    }
}

void ExploreScreen::stepBack() {
    if (exploreSession.stepBack()) {
        mirror();
    }
}

void ExploreScreen::setSlowdown(int factor) {
    if (exploreSession.setSlowdown(factor)) {
        mirror();
    }
}

void ExploreScreen::setReducedMotion(bool on) {
    exploreSession.setReducedMotion(on);
    mirror();
}

void ExploreScreen::setLabelsShown(bool on) {
    exploreSession.setLabelsShown(on);
    mirror();
}

void ExploreScreen::setExplanationsShown(bool on) {
    exploreSession.setExplanationsShown(on);
    // In full screen, explanations below the arrangement take a share of the height, so it has to
    // be fitted again. In a window the screen just grows or shrinks by their lines.
    if (view().switches.fullScreen) {
        refit();
    } else {
        mirror();
    }
}

void ExploreScreen::setLargeCaptions(bool on) {
    exploreSession.setLargeCaptions(on);
    mirror();
}

// Index 0 is the normal height and 1 the large one; a height of 0 leaves the captions' font as it
// is.
void ExploreScreen::setCaptionHeights(const std::array<int, 2>& pixels) {
    captionHeights = pixels;
    mirror();
}

void ExploreScreen::setFullScreen(bool on) {
    // The switch comes first, since refit and arrangedRoom read it from the view.
    exploreSession.setFullScreen(on);
    if (const QScreen* shown = screen()) {
        (on ? fullScreenRoom : windowedRoom) = on ? shown->geometry().size() : windowRoom(*shown);
    }
    refit();
}

void ExploreScreen::openAt(const ContactSettings& contact, bool formed) {
    exploreSession.openAt(contact, formed);
    mirror();
}

// Brings every widget into line with the session's view (after a call that
// changed it: a view left as it was would say its news again): the controls (their
// signals blocked, as the session already took the change), the verdict and
// read-outs, the pictures the view shows, the explanations and the clock;
// then tells screen readers what the view says they should hear.
void ExploreScreen::mirror() {
    const ExploreView& now = view();
    settings->mirror(now.controls);
    figures->mirror(now);
    std::array<bool, kExplorePartCount> shown{};
    for (const ExplorePicture& drawn : now.pictures) {
        DrawListView* widget = picture(drawn.part);
        if (widget == nullptr) {
            continue;
        }
        shown[at(drawn.part)] = true;
        widget->setList(drawn.list);
        const QString name = qtText(drawn.name);
        const QString description = qtText(drawn.description);
        if (widget->accessibleName() != name) {
            widget->setAccessibleName(name);
        }
        if (widget->accessibleDescription() != description) {
            widget->setAccessibleDescription(description);
        }
    }
    for (const ExplorePart part : kPictureParts) {
        DrawListView* widget = picture(part);
        // Equal means out of step: hidden though it should show, or the reverse. isHidden tells
        // only of the widget's own setting, where isVisible would also be false while the window
        // is not yet shown.
        if (widget->isHidden() == shown[at(part)]) {
            widget->setVisible(shown[at(part)]);
        }
    }
    mirrorCaptions();
    mirrorTimer();
    // Comes after the widgets are up to date, so a screen reader that looks around on hearing the
    // news finds the new state.
    announce();
    emit viewChanged();
}

void ExploreScreen::mirrorCaptions() {
    const std::vector<Caption>& now = view().captions;
    const int pixels = captionHeights[view().switches.largeCaptions ? 1 : 0];
    if (pixels > 0 && captionRoom->font().pixelSize() != pixels) {
        QFont font = captionRoom->font();
        font.setPixelSize(pixels);
        captionRoom->setFont(font);
    }
    // Labels are added as needed and then kept: going from four captions to two hides the last
    // two, ready for reuse.
    while (captions.size() < now.size()) {
        auto* label = new QLabel(captionRoom);
        label->setWordWrap(true);
        label->setTextFormat(Qt::RichText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The index puts the label after the earlier captions but before the stretch that ends the
        // layout.
        captionLines->insertWidget(int(captions.size()), label);
        captions.push_back(label);
    }
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const bool used = i < now.size();
        if (used) {
            const QString text = Explanations::paragraph(now[i]);
            if (captions[i]->text() != text) {
                captions[i]->setText(text);
            }
        }
        if (captions[i]->isHidden() == used) {
            captions[i]->setVisible(used);
        }
    }
    const bool explaining = !now.empty();
    if (captionRoom->isHidden() == explaining) {
        captionRoom->setVisible(explaining);
    }
    // Needed even when the room's visibility stays the same, as new texts or a new font change the
    // height.
    fitToContents();
}

void ExploreScreen::mirrorTimer() {
    const TimerState& state = view().timer;
    // Both settings are touched only on a difference: setting the interval or calling start on a
    // running timer begins its wait anew, and frequent mirrors would keep putting off the tick.
    if (clock.interval() != state.interval) {
        clock.setInterval(state.interval);
    }
    if (clock.isActive() != state.enabled) {
        if (state.enabled) {
            clock.start();
        } else {
            clock.stop();
        }
    }
}

// What changed reaches a screen reader as the screen's new description,
// as the lesson's pictures tell theirs.
void ExploreScreen::announce() {
    const QString news = qtText(view().announcement);
    // No news leaves the last description standing.
    if (news.isEmpty()) {
        return;
    }
    // Cleared first, so that the same news twice running still counts as a change of the property.
    setProperty(kAnnouncedDescription, QVariant());
    setProperty(kAnnouncedDescription, news);
    setAccessibleDescription(news);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

// The screen is as large as its arrangement; explanations below it add
// their lines.
void ExploreScreen::fitToContents() {
    const ExploreArrangementView& place = arrangement();
    int height = place.height;
    // Captions with a place inside the arrangement add nothing. Below it they do: an arrangement
    // 1000 by 600 with 120 pixels of captions makes the screen 1000 by 720.
    if (empty(place.captions) && !captionRoom->isHidden()) {
        const int below = captionRoom->layout()->heightForWidth(place.width);
        // heightForWidth gives a negative number when nothing in the layout depends on width; the
        // size hint stands in then.
        const int room = below > 0 ? below : captionRoom->sizeHint().height();
        captionRoom->setGeometry(0, place.height, place.width, room);
        height += room;
    }
    if (size() != QSize(place.width, height)) {
        setFixedSize(place.width, height);
    }
}
