#include "lessonwindow.h"

#include "app/drawlistview.h"
#include "app/explanations.h"
#include "app/explorescreen.h"
#include "app/keysdialog.h"
#include "app/qttext.h"
#include "app/scaledview.h"
#include "app/simulationview.h"
#include "i18n/language.h"
#include "model/contactsettings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <array>
#include <map>
#include <string>

namespace {

// The keys the core gives a tool, written in Qt's portable spelling.
QList<QKeySequence> coreKeys(const std::vector<std::string>& keys) {
    QList<QKeySequence> sequences;
    for (const std::string& key : keys) {
        sequences.append(QKeySequence(QString::fromStdString(key), QKeySequence::PortableText));
    }
    return sequences;
}

// A saved picture has at least twice the screen's pixels, so that it stays
// sharp on a projector, in a printed worksheet or a slide.
constexpr qreal kPictureScale = 2;

// 96 logical pixels to the inch, as the window is drawn for.
constexpr qreal kLogicalDotsPerMetre = 96 / 0.0254;

// The platform's keys for a standard action; where it has none (Quit on
// Windows), the key most programs answer.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const QKeySequence& otherwise) {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QList<QKeySequence>{otherwise} : keys;
}

// As LICENSE states them.
constexpr char kLicence[] = "MIT";
constexpr char kCopyright[] = "Copyright © 2026 The Kov - P developers";

} // namespace

LessonWindow::LessonWindow(QWidget* parent) : QMainWindow(parent) {
    auto* lesson = new QWidget(this);
    simulation = new SimulationView(lesson);
    const FixedView& fixed = simulation->fixedView();
    captions =
        new Explanations(simulation->width(), fixed.captionPlaces, fixed.captionHeights[0], lesson);
    captions->setVisible(false);
    auto* layout = new QVBoxLayout(lesson);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // In full screen the window grows to the screen's size while what it
    // shows keeps its own, at the top left, where the scaled view takes it.
    layout->addWidget(simulation, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(captions, 0, Qt::AlignLeft | Qt::AlignTop);
    // The second screen takes the lesson's place while it is shown.
    explore = new ExploreScreen(lesson);
    explore->setCaptionHeights(fixed.captionHeights);
    explore->setVisible(false);
    layout->addWidget(explore, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch();
    lesson->setAutoFillBackground(true);
    lesson->setPalette(simulation->palette());
    setCentralWidget(lesson);
    setWindowTitle(simulation->windowTitle());
    // Screen readers meet the simulation as a named part of this window.
    simulation->setAccessibleName(simulation->windowTitle());

    scaled = new ScaledView(lesson, this);
    scaled->setVisible(false);

    buildMenus();
    connect(simulation, &SimulationView::viewChanged, this, &LessonWindow::followView);
    connect(explore, &ExploreScreen::viewChanged, this, &LessonWindow::followView);
    // Each of the Explore screen's pictures is saved on its own from its menu.
    if (QAction* save = savePictureAction()) {
        for (const ExplorePart part : {ExplorePart::Before, ExplorePart::Bands,
                                       ExplorePart::Carriers, ExplorePart::Characteristic}) {
            DrawListView* shown = explore->picture(part);
            auto* action = new QAction(save->text(), shown);
            connect(action, &QAction::triggered, this, [this, part] { askAndSaveExplore(part); });
            shown->addAction(action);
            shown->setContextMenuPolicy(Qt::ActionsContextMenu);
        }
    }
    followView();
    pictureFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    fitToContents();
}

// The desktop's keys for each tool: the platform's standard ones where it
// has them.
QList<QKeySequence> LessonWindow::keysFor(std::string_view id) {
    using Keys = QList<QKeySequence>;
    const auto ctrl = [](int key) { return QKeySequence(Qt::CTRL | key); };
    if (id == "pause") {
        return {ctrl(Qt::Key_P), QKeySequence(Qt::Key_Pause)};
    }
    if (id == "back") {
        return {ctrl(Qt::Key_Left)};
    }
    if (id == "forward") {
        return {ctrl(Qt::Key_Right)};
    }
    if (id == "speed1" || id == "speed2" || id == "speed4") {
        return {ctrl(Qt::Key_0 + (id.back() - '0'))};
    }
    if (id == "labels") {
        return {ctrl(Qt::Key_L)};
    }
    if (id == "explanations") {
        return {ctrl(Qt::Key_E)};
    }
    if (id == "savePicture") {
        return QKeySequence::keyBindings(QKeySequence::Save);
    }
    if (id == "saveBandDiagram") {
        return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
    }
    if (id == "fullScreen") {
        // F11 as well, which every desktop's programs answer, where the
        // platform's own key is another (Ctrl+Shift+F on KDE) or none.
        Keys keys = QKeySequence::keyBindings(QKeySequence::FullScreen);
        if (!keys.contains(QKeySequence(Qt::Key_F11))) {
            keys.append(QKeySequence(Qt::Key_F11));
        }
        return keys;
    }
    if (id == "quit") {
        return standardKeys(QKeySequence::Quit, ctrl(Qt::Key_Q));
    }
    if (id == "keys") {
        return QKeySequence::keyBindings(QKeySequence::HelpContents);
    }
    return Keys{};
}

// What each tool does on the desktop, on the screen shown.
void LessonWindow::run(std::string_view id, bool checked) {
    const bool onExplore = exploreShown();
    if (id == "screenLesson" || id == "screenExplore") {
        showExplore(id == "screenExplore");
    } else if (id == "pause") {
        onExplore ? explore->setPaused(checked) : simulation->setPaused(checked);
    } else if (id == "back") {
        onExplore ? explore->stepBack() : simulation->stepBack();
    } else if (id == "forward") {
        onExplore ? explore->stepForward() : simulation->stepForward();
    } else if (id.starts_with("speed")) {
        const int slowdown = id.back() - '0';
        onExplore ? explore->setSlowdown(slowdown) : simulation->setSlowdown(slowdown);
    } else if (id == "labels") {
        onExplore ? explore->setLabelsShown(checked) : setLabelsShown(checked);
    } else if (id == "explanations") {
        onExplore ? explore->setExplanationsShown(checked) : setExplanationsShown(checked);
    } else if (onExplore && (id == "savePicture" || id == "saveBandDiagram")) {
        askAndSaveExplore(id == "savePicture" ? std::nullopt
                                              : std::optional<ExplorePart>(ExplorePart::Bands));
    } else if (id == "largeCaptions") {
        onExplore ? explore->setLargeCaptions(checked) : simulation->setLargeCaptions(checked);
    } else if (id == "fullScreen") {
        setFullScreenShown(checked);
    } else if (id == "savePicture") {
        askAndSave(PictureSubject::Simulation);
    } else if (id == "saveBandDiagram") {
        askAndSave(PictureSubject::BandDiagram);
    } else if (id == "quit") {
        close();
    } else if (id == "keys") {
        showKeys();
    } else if (id == "about") {
        showAbout();
    }
}

// The menu bar from the core's tools, one menu per section, in the core's
// order; a tool that asks first ends in "…", as desktop menus write it.
void LessonWindow::buildMenus() {
    const LessonToolsView& view = simulation->fixedView().lessonTools;
    std::map<std::string, QMenu*> menus;
    for (const ToolSectionView& section : view.sections) {
        menus[section.id] = menuBar()->addMenu(qtText(section.name));
    }
    std::map<std::string, QActionGroup*> groups;
    std::string lastSection;
    std::string lastGroup;
    for (const LessonToolView& tool : view.tools) {
        if (tool.shells == ToolShells::Page) {
            tools.push_back(nullptr);
            continue;
        }
        QMenu* menu = menus.at(tool.section);
        // A group of choices, and what leaves the program, stand apart.
        if ((!tool.group.empty() && tool.group != lastGroup && !menu->isEmpty()) ||
            (tool.id == "quit") || (tool.id == "about")) {
            menu->addSeparator();
        }
        lastGroup = tool.group;
        QAction* action =
            menu->addAction(qtText(tool.name) + (tool.asks ? QStringLiteral("…") : QString()));
        action->setObjectName(QString::fromStdString(tool.id));
        action->setShortcuts(tool.keys.empty() ? keysFor(tool.id) : coreKeys(tool.keys));
        action->setCheckable(tool.checkable);
        if (!tool.group.empty()) {
            QActionGroup*& group = groups[tool.group];
            if (group == nullptr) {
                group = new QActionGroup(this);
            }
            action->setActionGroup(group);
        }
        // The menu bar is hidden in full screen; the window keeps every key working.
        addAction(action);
        connect(action, &QAction::triggered, this,
                [this, id = tool.id](bool checked) { run(id, checked); });
        tools.push_back(action);
    }
    // Escape leaves full screen, as everywhere else; it has no menu entry of its own.
    leaveFullScreen = new QAction(this);
    leaveFullScreen->setShortcut(Qt::Key_Escape);
    leaveFullScreen->setEnabled(false);
    addAction(leaveFullScreen);
    connect(leaveFullScreen, &QAction::triggered, this, [this] { setFullScreenShown(false); });
}

QAction* LessonWindow::tool(std::string_view id) const {
    const int i = LessonToolIndex(id);
    return i < 0 ? nullptr : tools[static_cast<std::size_t>(i)];
}

// What a picture sets under what it shows, as rich text: the band
// diagram's own caption under its picture (the whole simulation's holds
// every caption already, as the window shows them), then the moment's line.
QStringList LessonWindow::pictureParagraphs(PictureSubject subject) const {
    QStringList paragraphs;
    if (subject == PictureSubject::BandDiagram) {
        for (const Caption& caption : simulation->stateView().captions) {
            if (caption.part == static_cast<int>(index(Control::Panel2))) {
                paragraphs << Explanations::paragraph(caption);
            }
        }
    }
    paragraphs << qtText(PictureLine(simulation->simulation(), subject)).toHtmlEscaped();
    return paragraphs;
}

QStringList LessonWindow::pictureTexts(PictureSubject subject) const {
    QStringList texts;
    for (const QString& paragraph : pictureParagraphs(subject)) {
        texts << QTextDocumentFragment::fromHtml(paragraph).toPlainText();
    }
    return texts;
}

QImage LessonWindow::picture(PictureSubject subject) const {
    // The whole simulation's picture holds what the window shows of it: the
    // explanations below it too, while they are shown.
    QWidget* shown = subject == PictureSubject::BandDiagram ? simulation->control(Control::Panel2)
                                                            : centralWidget();
    const QRect area =
        subject == PictureSubject::BandDiagram ? shown->rect() : shown->childrenRect();
    // The paused mark says how the lesson runs, not what the picture shows.
    QLabel* mark = simulation->pausedMark();
    const bool marked = mark->isVisible();
    mark->setVisible(false);
    QImage image = render(shown, area, pictureParagraphs(subject));
    mark->setVisible(marked);
    return image;
}

// What `shown` shows of `area`, at twice the screen's pixels, with the
// paragraphs below it set as the explanations set theirs.
QImage LessonWindow::render(QWidget* shown, const QRect& area, const QStringList& below) const {
    const int belowHeight = captions->setParagraphs(nullptr, below, area.width(), 0);
    const qreal ratio = kPictureScale * devicePixelRatioF();
    QImage image(QSize(area.width(), area.height() + belowHeight) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(simulation->palette().color(QPalette::Window));
    shown->render(&image, QPoint(), QRegion(area));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(simulation->palette().color(QPalette::WindowText));
    captions->setParagraphs(&painter, below, area.width(), area.height());
    painter.end();
    // Viewers and word processors then show it at the window's size.
    image.setDotsPerMeterX(qRound(kLogicalDotsPerMetre * ratio));
    image.setDotsPerMeterY(qRound(kLogicalDotsPerMetre * ratio));
    return image;
}

// Under a picture of the Explore screen: the picture's own explanation
// while they are shown (the whole screen's holds them all already), then
// the settings.
QStringList LessonWindow::explorePictureParagraphs(std::optional<ExplorePart> part) const {
    QStringList paragraphs;
    if (part) {
        const QString caption = explore->captionParagraph(*part);
        if (!caption.isEmpty()) {
            paragraphs << caption;
        }
    }
    paragraphs << explore->pictureLine().toHtmlEscaped();
    return paragraphs;
}

QStringList LessonWindow::explorePictureTexts(std::optional<ExplorePart> part) const {
    QStringList texts;
    for (const QString& paragraph : explorePictureParagraphs(part)) {
        texts << QTextDocumentFragment::fromHtml(paragraph).toPlainText();
    }
    return texts;
}

QImage LessonWindow::explorePicture(std::optional<ExplorePart> part) const {
    QWidget* shown = part ? static_cast<QWidget*>(explore->picture(*part)) : explore;
    return render(shown, shown->rect(), explorePictureParagraphs(part));
}

namespace {

// Why `file` could not be written to `path`, in the program's language:
// asked of the folder, of its disk and of the error Qt kept, so that a
// person knows what to change (another folder, room on the disk). Asked
// while the part written is still on the disk: a disk that filled up then
// has next to no room left. Qt says only that a write fell short when the
// disk took part of it.
QString whyNotWritten(const QSaveFile& file, const QString& path) {
    constexpr qint64 kFullDisk = 64 * 1024;
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir()) {
        // Translators: why a picture could not be saved: the folder chosen is gone.
        return qtText(Tr("Složka, do které se měl uložit, neexistuje."));
    }
    const QFileInfo existing(path);
    if (!folder.isWritable() || (existing.exists() && !existing.isWritable())) {
        // Translators: why a picture could not be saved: no permission to write there.
        return qtText(Tr("Do této složky nebo tohoto souboru nelze zapisovat."));
    }
    const QStorageInfo disk(folder.absoluteFilePath());
    if (file.error() == QFileDevice::ResourceError ||
        (file.error() == QFileDevice::WriteError && disk.isValid() &&
         disk.bytesAvailable() < kFullDisk)) {
        // Translators: why a picture could not be saved: the disk is full.
        return qtText(Tr("Na disku není dost místa."));
    }
    // Translators: why a picture could not be saved, in the system's words.
    return qtText(FillIn(Tr("Systém hlásí: %s"), file.errorString().toStdString()));
}

} // namespace

// The picture is written beside the file and put in its place only once
// whole: a failure at any point leaves the file that was there as it was,
// and no part of the new one.
namespace {

bool writeImage(const QImage& image, const QString& path, QString* why) {
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QImageWriter writer(&file, "PNG");
        written = writer.write(image) && file.commit();
    }
    if (!written) {
        if (why != nullptr) {
            *why = whyNotWritten(file, path);
        }
        file.cancelWriting();
    }
    return written;
}

// The name an Explore picture is proposed under: what it shows, every
// setting as a link writes it and the language, in plain ASCII as the
// lesson's pictures are named.
QString exploreFileName(const ExploreView& view, std::optional<ExplorePart> part) {
    static constexpr std::array<const char*, kExplorePartCount> kParts{
        "before-contact", "band-diagram", "carriers", "characteristic", "controls", "read-outs"};
    std::string name = "kov-p-explore";
    if (part) {
        name += std::string("-") + kParts[static_cast<std::size_t>(*part)];
    }
    for (const ExploreControl& control : view.controls) {
        if (control.kind == ExploreControlKind::Choice && control.value >= 0 &&
            std::size_t(control.value) < control.options.size()) {
            name += '-' + control.options[std::size_t(control.value)].id;
        }
    }
    name += '-' + ContactDopingText(view.settings.dopingIndex);
    // The voltage's sign in words, as the lesson's names write it.
    const std::int32_t step = view.settings.voltageStep;
    std::string volts = ContactVoltageText(step);
    if (step < 0) {
        volts = "minus-" + volts.substr(1);
    } else if (step > 0) {
        volts = "plus-" + volts;
    }
    name += '-' + volts + 'V';
    name += '-' + std::string(LanguageTag(CurrentLanguage())) + ".png";
    return qtText(name);
}

} // namespace

bool LessonWindow::writePicture(PictureSubject subject, const QString& path, QString* why) const {
    return writeImage(picture(subject), path, why);
}

bool LessonWindow::writeExplorePicture(std::optional<ExplorePart> part, const QString& path,
                                       QString* why) const {
    return writeImage(explorePicture(part), path, why);
}

void LessonWindow::askAndSave(PictureSubject subject) {
    const QString proposed =
        QDir(pictureFolder).filePath(qtText(PictureFileName(simulation->simulation(), subject)));
    const QString title = subject == PictureSubject::BandDiagram
                              ? qtText(Tr("Uložit pásový diagram"))
                              : qtText(Tr("Uložit obrázek"));
    askAndWrite(title, proposed, [this, subject](const QString& path, QString* why) {
        return writePicture(subject, path, why);
    });
}

void LessonWindow::askAndSaveExplore(std::optional<ExplorePart> part) {
    const QString proposed = QDir(pictureFolder).filePath(exploreFileName(explore->view(), part));
    const QString title = part == ExplorePart::Bands ? qtText(Tr("Uložit pásový diagram"))
                                                     : qtText(Tr("Uložit obrázek"));
    askAndWrite(title, proposed, [this, part](const QString& path, QString* why) {
        return writeExplorePicture(part, path, why);
    });
}

void LessonWindow::askAndWrite(const QString& title, const QString& proposed,
                               const std::function<bool(const QString&, QString*)>& write) {
    const QString path =
        QFileDialog::getSaveFileName(this, title, proposed, qtText(Tr("Obrázky PNG (*.png)")));
    if (path.isEmpty()) {
        return;
    }
    pictureFolder = QFileInfo(path).absolutePath();
    QString why;
    if (!write(path, &why)) {
        QMessageBox box(QMessageBox::Warning, title,
                        // Translators: %s is the file's path.
                        qtText(FillIn(Tr("Obrázek se nepodařilo uložit do souboru %s."),
                                      QDir::toNativeSeparators(path).toStdString())),
                        QMessageBox::Ok, this);
        box.setInformativeText(why);
        box.exec();
    }
}

void LessonWindow::showKeys() {
    auto* dialog = new KeysDialog(*menuBar(), simulation->fixedView(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void LessonWindow::showAbout() {
    const QString program = windowTitle();
    // Translators: the About box's title; %s is the program's name, Kov - P.
    const QString title = qtText(FillIn(Tr("O programu %s"), program.toStdString()));
    const QString text =
        QStringLiteral("<h3>%1</h3><p>%2</p><p>%3</p><p>%4<br>%5</p>")
            .arg(program.toHtmlEscaped(),
                 qtText(Tr("Výuková simulace kontaktu kovu s polovodičem typu P.")).toHtmlEscaped(),
                 // Translators: %s is the version's number, as 1.0.0.
                 qtText(FillIn(Tr("Verze %s"), KOV_VERSION)).toHtmlEscaped(),
                 // Translators: %s is the licence's name, MIT.
                 qtText(FillIn(Tr("Šířeno pod licencí %s."), kLicence)).toHtmlEscaped(),
                 QString::fromUtf8(kCopyright).toHtmlEscaped());
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok, this);
    box->setTextFormat(Qt::RichText);
    box->setIconPixmap(QApplication::windowIcon().pixmap(64));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QAction* LessonWindow::speedAction(int slowdown) const {
    return tool("speed" + std::to_string(slowdown));
}

// The tools show the view of the screen shown, whoever changed it.
void LessonWindow::followView() {
    const StateView& state = simulation->stateView();
    const bool onExplore = exploreShown();
    const std::vector<LessonToolState>& states = onExplore ? explore->view().tools : state.tools;
    for (std::size_t i = 0; i < tools.size() && i < states.size(); ++i) {
        if (QAction* action = tools[i]) {
            const QSignalBlocker block(action);
            action->setEnabled(states[i].enabled);
            if (action->isCheckable()) {
                action->setChecked(states[i].checked);
            }
        }
    }
    const bool explaining = !onExplore && !state.captions.empty();
    captions->setTextHeight(simulation->fixedView().captionHeights[state.largeCaptions ? 1 : 0]);
    if (explaining) {
        captions->showCaptions(state.captions);
    }
    if (captions->isHidden() == explaining) {
        captions->setVisible(explaining);
    }
    fitToContents();
    if (scaled->isVisible()) {
        scaled->update();
    }
}

bool LessonWindow::exploreShown() const {
    return !explore->isHidden();
}

void LessonWindow::showExplore(bool on) {
    if (exploreShown() == on) {
        return;
    }
    // The keys go on to the screen shown: to its control that had them last,
    // or to the Explore screen's first.
    QWidget* focused = focusWidget();
    if (focused != nullptr &&
        (on ? simulation : static_cast<QWidget*>(explore))->isAncestorOf(focused)) {
        (on ? lessonFocus : exploreFocus) = focused;
    }
    simulation->setVisible(!on);
    explore->setVisible(on);
    QPointer<QWidget>& next = on ? exploreFocus : lessonFocus;
    if (next != nullptr) {
        next->setFocus(Qt::OtherFocusReason);
    } else if (on) {
        explore->focusFirstControl();
    }
    followView();
}

void LessonWindow::open(const Moment& moment) {
    if (moment.screen == Screen::Explore) {
        explore->openAt(moment.contact, moment.contactFormed);
        explore->setLabelsShown(moment.labels);
        explore->setExplanationsShown(moment.explanations);
        explore->setLargeCaptions(moment.largeCaptions);
        showExplore(true);
        return;
    }
    if (moment.voltageStep) {
        simulation->openAt(*moment.voltageStep);
    }
    setLabelsShown(moment.labels);
    setExplanationsShown(moment.explanations);
    simulation->setLargeCaptions(moment.largeCaptions);
}

void LessonWindow::setLabelsShown(bool shown) {
    simulation->setLabelsShown(shown);
}

void LessonWindow::setExplanationsShown(bool shown) {
    simulation->setExplanationsShown(shown);
}

void LessonWindow::setFullScreenShown(bool on) {
    if (simulation->stateView().fullScreen == on) {
        return;
    }
    simulation->setFullScreen(on);
    explore->setFullScreen(on);
    leaveFullScreen->setEnabled(on);
    menuBar()->setVisible(!on);
    if (on) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        scaled->setGeometry(rect());
        scaled->raise();
        scaled->setVisible(true);
        normalPlace = pos();
        // A desktop without a window manager takes no full-screen state:
        // the window covers its screen itself.
        setGeometry(screen()->geometry());
        showFullScreen();
    } else {
        scaled->setVisible(false);
        showNormal();
        fitToContents();
        move(normalPlace);
    }
}

void LessonWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    scaled->setGeometry(rect());
}

// Outside full screen the window is exactly as large as what it shows: the
// simulation keeps its size, and the explanations add their lines below.
void LessonWindow::fitToContents() {
    if (simulation->stateView().fullScreen) {
        return;
    }
    centralWidget()->layout()->activate();
    layout()->activate();
    setFixedSize(sizeHint());
}
