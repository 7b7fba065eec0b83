// Writes what the web page loads besides its code, from the desktop's own
// sources, so that no picture is drawn twice: kov-webassets <outdir>
//   <outdir>/pictures/<stem>@<r>x.png  every picture a frame shows, as that frame
//                                      shows it (key colour made transparent),
//                                      at device pixel ratios 1 to its
//                                      MostPictureRatio (3, or 4), and
//                                      again in each language for a picture
//                                      with words in it;
//   <outdir>/texts-<font>.txt          every character the page shows as text in
//                                      that font, <font> being the file name of the
//                                      face the window carries (LiberationSerif-Bold),
//                                      in every language.
#include "assets/fonts.h"
#include "assets/picturecache.h"
#include "control/exploresession.h"
#include "control/handlers.h"
#include "control/view.h"
#include "i18n/language.h"
#include "model/layout.h"
#include "model/picturefiles.h"
#include "paint/bandlabels.h"
#include "paint/drawlist.h"
#include "paint/textmetrics.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSet>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// A picture has few colours: kept as an 8-bit palette where that loses
// nothing, it takes a fraction of the bytes.
QImage withPalette(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> colours;
    QHash<QRgb, int> indexOf;
    QImage indexed(argb.size(), QImage::Format_Indexed8);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            auto found = indexOf.constFind(in[x]);
            if (found == indexOf.constEnd()) {
                if (colours.size() == 256) {
                    return image;
                }
                found = indexOf.insert(in[x], int(colours.size()));
                colours.append(in[x]);
            }
            out[x] = uchar(*found);
        }
    }
    indexed.setColorTable(colours);
    indexed.setDevicePixelRatio(image.devicePixelRatio());
    return indexed;
}

bool writePng(const QImage& image, const QString& path) {
    QImageWriter writer(path, "png");
    writer.setCompression(100); // Qt's scale for zlib's best, level 9
    if (!writer.write(image)) {
        std::fprintf(stderr, "kov-webassets: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

bool writePictures(const QDir& out) {
    if (!out.mkpath(QStringLiteral("pictures"))) {
        std::fprintf(stderr, "kov-webassets: cannot create %s/pictures\n", qPrintable(out.path()));
        return false;
    }
    std::set<std::pair<Picture, bool>> shown;
    for (const ControlSpec& row : controlLayout()) {
        if (row.kind == Kind::Image && row.picture != Picture::None) {
            shown.emplace(row.picture, row.transparent);
        }
    }
    for (const Language language : kLanguages) {
        SetLanguage(language);
        for (const auto& [picture, transparent] : shown) {
            if (language != Language::Czech && !pictureShowsText(picture)) {
                continue;
            }
            const QString stem = QString::fromStdString(pictureFileStem(picture, transparent));
            for (int ratio = 1; ratio <= MostPictureRatio(picture); ++ratio) {
                const QImage image = withPalette(frameImage(picture, transparent, ratio));
                if (!writePng(
                        image,
                        out.filePath(QStringLiteral("pictures/%1@%2x.png").arg(stem).arg(ratio)))) {
                    return false;
                }
            }
        }
    }
    SetLanguage(Language::Czech);
    return true;
}

// The file name, less ".ttf", of the face the window draws a text of this
// font with.
QString fontFileName(const FontSpec& wanted) {
    const QFont font = fontFor(wanted);
    QString family = font.family();
    family.remove(QLatin1Char(' '));
    const bool bold = font.bold();
    const bool italic = font.italic();
    const char* style = bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
    return family + QLatin1Char('-') + QLatin1String(style);
}

// The Explore screen's pictures in many of their states, for the characters
// their texts are set in: every metal, semiconductor and type at the ends and
// the middle of the doping, apart and formed at both ends of the voltage and
// at none, with the labels on, in each arrangement (the language is the
// caller's).
template <typename Add> void addExploreTexts(const Add& addIn) {
    const auto addPictures = [&](const ExploreView& view) {
        for (const ExplorePicture& picture : view.pictures) {
            for (const draw::Command& command : picture.list.commands) {
                if (const auto* text = std::get_if<draw::Text>(&command)) {
                    for (const draw::PlacedRun& run : draw::LayOut(*text).runs) {
                        addIn(std::string(FaceFileName(run.font)), run.text);
                    }
                }
            }
        }
    };
    const ExploreFixedView fixed = MakeExploreFixedView();
    for (int arrangement = 0; arrangement < static_cast<int>(fixed.arrangements.size());
         ++arrangement) {
        ExploreSession session;
        session.setLabelsShown(true);
        session.setArrangement(arrangement);
        for (std::int32_t metal = 0; metal < 9; ++metal) {
            for (std::int32_t semiconductor = 0; semiconductor < 3; ++semiconductor) {
                for (std::int32_t type = 0; type < 2; ++type) {
                    for (const std::int32_t doping : {kDopingIndexMin, 20, kDopingIndexMax}) {
                        ContactSettings settings;
                        session.openAt(settings, false);
                        session.choose("metal", metal);
                        session.choose("semiconductor", semiconductor);
                        session.choose("type", type);
                        session.choose("doping", doping);
                        addPictures(session.view());
                        if (metal % 3 != 0) {
                            continue;
                        }
                        for (const std::int32_t step : {kVoltageStepMin, 0, 15, kVoltageStepMax}) {
                            settings = session.view().settings;
                            settings.voltageStep = step;
                            session.openAt(settings, true);
                            addPictures(session.view());
                        }
                    }
                }
            }
        }
    }
}

// Every text a label, the button or the band diagram's labels can show, by the
// font file it is shown in.
std::map<QString, std::set<char32_t>> shownCharacters() {
    std::map<QString, std::set<char32_t>> characters;
    auto addIn = [&](const FontSpec& font, std::string_view text) {
        for (const char32_t c :
             QString::fromUtf8(text.data(), qsizetype(text.size())).toStdU32String()) {
            characters[fontFileName(font)].insert(c);
        }
    };
    auto add = [&](const ControlSpec& row, std::string_view text) { addIn(row.font, text); };
    for (const Language language : kLanguages) {
        SetLanguage(language);
        for (const ControlSpec& row : controlLayout()) {
            if (row.kind == Kind::Label || row.kind == Kind::Button) {
                add(row, Tr(row.text));
            }
        }
        const ControlSpec& readOut = layoutRow(Control::Label1);
        add(readOut, Tr(kIdleReadOut));
        for (int position = kScrollMin; position <= kScrollMax; ++position) {
            add(readOut, VoltageReadOut(position));
        }
        const ControlSpec& button = layoutRow(Control::Button1);
        add(button, Tr(kStartCaption));
        add(button, Tr(kStopCaption));
        // The band diagram's labels and their legend, set by the page on a canvas.
        const LabelStyle& style = bandLabelStyle();
        for (int f = 0; f < static_cast<int>(BandFeature::Count); ++f) {
            const SymbolText symbol = BandSymbol(static_cast<BandFeature>(f));
            addIn(style.symbolFont, symbol.base);
            addIn(style.subscriptFont, symbol.subscript);
            addIn(style.symbolFont, symbol.tail);
            addIn(style.nameFont, BandFeatureName(static_cast<BandFeature>(f)));
        }
        // The mark shown while paused, set by the lesson's tools.
        const FixedView fixed = MakeFixedView();
        addIn(fixed.pausedMark.font, fixed.pausedMark.text);
        const SymbolText biased = BiasedBendingSymbol();
        addIn(style.symbolFont, biased.base);
        addIn(style.symbolFont, biased.tail);
        // The Explore screen's pictures, set by the page on canvases.
        addExploreTexts([&](const std::string& file, std::string_view text) {
            for (const char32_t c :
                 QString::fromUtf8(text.data(), qsizetype(text.size())).toStdU32String()) {
                characters[QString::fromStdString(file)].insert(c);
            }
        });
    }
    SetLanguage(Language::Czech);
    return characters;
}

bool writeTexts(const QDir& out) {
    for (const auto& [font, characters] : shownCharacters()) {
        const std::u32string text(characters.begin(), characters.end());
        QFile file(out.filePath(QStringLiteral("texts-%1.txt").arg(font)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(QString::fromStdU32String(text).toUtf8()) < 0) {
            std::fprintf(stderr, "kov-webassets: cannot write %s\n", qPrintable(file.fileName()));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: kov-webassets <outdir>\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    loadEmbeddedFonts();
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "kov-webassets: cannot create %s\n", argv[1]);
        return 1;
    }
    return writePictures(out) && writeTexts(out) ? 0 : 1;
}
