#include "simulationview.h"

#include "app/accessibility.h"
#include "app/appearance.h"
#include "app/bandlabels.h"
#include "app/colourpanel.h"
#include "app/imageframe.h"
#include "app/paintbox.h"
#include "app/qpaintercanvas.h"
#include "app/qttext.h"
#include "app/voltagescrollbar.h"
#include "assets/fonts.h"
#include "i18n/language.h"
#include "paint/banddiagram.h"
#include "paint/operatingpoint.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

QColor toColour(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace

SimulationView::SimulationView(QWidget* parent) : QWidget(parent), fixed(MakeFixedView()) {
    loadWindowFaces();
    const WindowSpec& window = windowSpec();
    const std::string_view caption = Tr(window.caption);
    setWindowTitle(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
    setFont(fontFor(window.font));
    QPalette background = palette();
    background.setColor(QPalette::Window, toColour(window.colour));
    setPalette(background);
    setAutoFillBackground(true);
    setFixedSize(window.clientWidth, window.clientHeight);
    move(window.left, window.top);

    buildControls();
    buildPausedMark();

    current.setInterval(lessonSession.view().timers[0].interval);
    formation.setInterval(lessonSession.view().timers[1].interval);
    connect(&current, &QTimer::timeout, this, &SimulationView::tickTimer1);
    connect(&formation, &QTimer::timeout, this, &SimulationView::tickTimer2);
    connect(button(), &QPushButton::clicked, this, [this] {
        lessonSession.button1Click();
        mirror();
    });
    connect(scrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        lessonSession.setScrollBarPosition(value);
        mirror();
    });

    mirror();
}

QPushButton* SimulationView::button() const {
    return static_cast<QPushButton*>(control(Control::Button1));
}

QScrollBar* SimulationView::scrollBar() const {
    return static_cast<QScrollBar*>(control(Control::ScrollBar1));
}

QLabel* SimulationView::readOut() const {
    return static_cast<QLabel*>(control(Control::Label1));
}

void SimulationView::tickTimer1() {
    lessonSession.timer1Tick();
    mirror();
}

void SimulationView::tickTimer2() {
    lessonSession.timer2Tick();
    mirror();
}

void SimulationView::pause() {
    lessonSession.pause();
    mirror();
}

void SimulationView::resume() {
    lessonSession.resume();
    mirror();
}

void SimulationView::setPaused(bool paused) {
    if (paused) {
        pause();
    } else {
        resume();
    }
}

void SimulationView::stepForward() {
    lessonSession.stepForward();
    mirror();
}

void SimulationView::stepBack() {
    lessonSession.stepBack();
    mirror();
}

void SimulationView::setSlowdown(int factor) {
    lessonSession.setSlowdown(factor);
    mirror();
}

void SimulationView::setReducedMotion(bool on) {
    lessonSession.setReducedMotion(on);
    mirror();
}

void SimulationView::openAt(int step) {
    lessonSession.openAt(step);
    mirror();
}

void SimulationView::setLabelsShown(bool shown) {
    lessonSession.setLabelsShown(shown);
    mirror();
}

void SimulationView::setLargeCaptions(bool on) {
    lessonSession.setLargeCaptions(on);
    mirror();
}

void SimulationView::setExplanationsShown(bool shown) {
    lessonSession.setExplanationsShown(shown);
    mirror();
}

void SimulationView::setFullScreen(bool on) {
    lessonSession.setFullScreen(on);
    mirror();
}

bool SimulationView::labelsShown() const {
    return bandLabels != nullptr && bandLabels->isVisibleTo(control(Control::Panel2));
}

void SimulationView::buildControls() {
    for (const ControlSpec& row : controlLayout()) {
        const Control panel = ParentControl(row.parent);
        QWidget* parent = panel == Control::Count ? this : control(panel);
        QWidget* widget = createControl(row, parent);
        widget->setObjectName(QString::fromLatin1(row.name.data(), qsizetype(row.name.size())));
        widget->setGeometry(row.left, row.top, row.width, row.height);
        if (row.kind == Kind::Label) {
            // Labels size themselves to their text and keep their left edge.
            widget->resize(widget->sizeHint());
        }
        widget->setVisible(row.visible);
        widgets[index(row.id)] = widget;
    }
    setTabOrder(button(), scrollBar());
}

void SimulationView::buildPausedMark() {
    const PausedMarkView& mark = fixed.pausedMark;
    paused = new QLabel(qtText(mark.text), widgets[static_cast<std::size_t>(mark.panel)]);
    loadFaceFor(mark.font);
    paused->setFont(fontFor(mark.font));
    paused->setAlignment(Qt::AlignCenter);
    paused->setGeometry(mark.rect.left, mark.rect.top, mark.rect.width, mark.rect.height);
    paused->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; }")
            .arg(toColour(mark.colour).name(), toColour(mark.background).name(),
                 toColour(mark.edge).name()));
    paused->setVisible(false);
}

QWidget* SimulationView::createControl(const ControlSpec& row, QWidget* parent) {
    const std::string_view shown = Tr(row.text);
    const QString text = QString::fromUtf8(shown.data(), qsizetype(shown.size()));
    switch (row.kind) {
    case Kind::Image:
        return new ImageFrame(row.picture, row.transparent, pictures, parent);
    case Kind::PaintBox:
        if (row.id == Control::PaintBox1) {
            return new PaintBox(
                [this](QPainter& p) {
                    QPainterCanvas canvas(p);
                    PaintBox1Paint(lessonSession.simulation(), canvas);
                },
                parent);
        }
        return new PaintBox(
            [this](QPainter& p) {
                QPainterCanvas canvas(p);
                PaintBox2Paint(lessonSession.simulation(), canvas);
            },
            parent);
    case Kind::Panel:
        return new ColourPanel(toColour(row.colour), row.bevelWidth, parent);
    case Kind::Label: {
        auto* label = new QLabel(text, parent);
        label->setFont(fontFor(row.font));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setContentsMargins(0, 0, 0, 0);
        label->setMargin(0);
        return label;
    }
    case Kind::Button: {
        auto* button = new QPushButton(text, parent);
        button->setFont(fontFor(row.font));
        button->setAccessibleDescription(
            qtText(fixed.controls[index(row.id)].accessibleDescription));
        return button;
    }
    case Kind::ScrollBar: {
        auto* bar = new VoltageScrollBar(kScrollMin, kScrollMax, parent);
        bar->setValue(lessonSession.view().scrollBar.position);
        bar->setEnabled(lessonSession.view().scrollBar.enabled);
        return bar;
    }
    }
    return new QWidget(parent);
}

void SimulationView::mirrorTimer(QTimer& timer, const TimerState& state) {
    if (timer.interval() != state.interval) {
        timer.setInterval(state.interval);
    }
    if (timer.isActive() != state.enabled) {
        if (state.enabled) {
            timer.start();
        } else {
            timer.stop();
        }
    }
}

// Brings every widget into line with the session's view of the simulation:
// frames, texts, timers (as the pace lets them run) and the scroll bar (with
// its signals blocked, since the session already ran its change handler),
// then repaints the paint boxes it asked for and tells screen readers what
// the view says they should hear.
void SimulationView::mirror() {
    const StateView& now = lessonSession.view();
    for (const ControlSpec& row : controlLayout()) {
        if (row.kind != Kind::Image) {
            continue;
        }
        QWidget* widget = control(row.id);
        const FrameState& frame = now.frames[index(row.id)];
        if (widget->pos() != QPoint(frame.left, frame.top)) {
            widget->move(frame.left, frame.top);
        }
        if (widget->isHidden() == frame.visible) {
            widget->setVisible(frame.visible);
        }
    }
    QLabel* label = readOut();
    const QString text = QString::fromStdString(now.label1);
    if (label->text() != text) {
        label->setText(text);
    }
    label->resize(label->sizeHint());
    const QString caption = QString::fromStdString(now.button1);
    if (button()->text() != caption) {
        button()->setText(caption);
    }
    {
        QScrollBar* bar = scrollBar();
        const QSignalBlocker block(bar);
        bar->setValue(now.scrollBar.position);
        bar->setEnabled(now.scrollBar.enabled);
        // Why it cannot be used yet, where the pointer tries it.
        const QString hint = qtText(now.voltageHint);
        if (bar->toolTip() != hint) {
            bar->setToolTip(hint);
        }
    }
    mirrorTimer(current, now.timers[0]);
    mirrorTimer(formation, now.timers[1]);
    if (now.labels && bandLabels == nullptr) {
        bandLabels =
            new BandLabelsOverlay(fixed.bandLabelStyle, pictures, control(Control::Panel2));
    }
    if (bandLabels != nullptr) {
        bandLabels->setOverlay(now.bandOverlay);
        if (now.labels && bandLabels->isHidden()) {
            bandLabels->raise();
        }
        bandLabels->setVisible(now.labels);
    }
    if (paused->isHidden() == now.paused) {
        paused->raise();
        paused->setVisible(now.paused);
    }
    const Control paintBoxes[] = {Control::PaintBox1, Control::PaintBox2};
    for (std::size_t box = 0; box < 2; ++box) {
        if (!mirrored || now.repaints[box] != drawn[box]) {
            control(paintBoxes[box])->update();
        }
    }
    drawn = now.repaints;
    mirrored = true;
    announceAccessibleChanges(*this);
    emit viewChanged();
}
