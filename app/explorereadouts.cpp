/*
 * Shows the verdict across the top and the read-outs in pairs below it. The constructor makes the
 * labels and calls mirror, which fills them; later views go through mirror alone, matched by id,
 * so a read-out that was not in the first view gets no label. Each label holds its visible text
 * and, as its accessible name, the wording to be spoken.
 */
#include "explorereadouts.h"

#include "app/qttext.h"
#include "app/richtext.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// Text and spoken name are compared separately, as either can change without the other.
void setIfChanged(QLabel* label, const QString& text, const QString& accessibleName) {
    if (label->text() != text) {
        label->setText(text);
    }
    if (label->accessibleName() != accessibleName) {
        label->setAccessibleName(accessibleName);
    }
}

} // namespace

ExploreReadOuts::ExploreReadOuts(const ExploreView& view, QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setColumnStretch(1, 1);
    verdictLabel = new QLabel(this);
    verdictLabel->setObjectName(QStringLiteral("verdict"));
    verdictLabel->setWordWrap(true);
    verdictLabel->setTextFormat(Qt::RichText);
    QFont bold = verdictLabel->font();
    bold.setBold(true);
    verdictLabel->setFont(bold);
    grid->addWidget(verdictLabel, 0, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    // Two read-outs to a line, so that the verdict keeps its room in a
    // low part.
    int n = 0;
    for (const ExploreReadOut& readOut : view.readOuts) {
        // The first read-out goes in row 1, columns 0 and 1, the second in row 1, columns 2 and 3,
        // and the third starts row 2.
        const int row = 1 + n / 2;
        const int column = 2 * (n % 2);
        ++n;
        Line line;
        line.id = QString::fromStdString(readOut.id);
        line.name = new QLabel(this);
        line.name->setTextFormat(Qt::RichText);
        line.name->setObjectName(line.id + QStringLiteral("-name"));
        line.value = new QLabel(this);
        // Keeps a character such as < in a value from being read as markup.
        line.value->setTextFormat(Qt::PlainText);
        line.value->setObjectName(line.id);
        line.value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(line.name, row, column);
        grid->addWidget(line.value, row, column + 1);
        lines.push_back(line);
    }
    // The first row below the read-outs takes the spare height: five fill rows 1 to 3, so row 4
    // stretches.
    grid->setRowStretch(1 + (n + 1) / 2, 1);
    mirror(view);
}

void ExploreReadOuts::mirror(const ExploreView& view) {
    setIfChanged(verdictLabel, RichText(view.verdictRuns), qtText(view.verdict));
    for (const ExploreReadOut& readOut : view.readOuts) {
        const QString id = QString::fromStdString(readOut.id);
        for (const Line& line : lines) {
            if (line.id != id) {
                continue;
            }
            const QString spoken = qtText(readOut.accessibleText);
            // The name is shown with markup but spoken without it.
            setIfChanged(line.name, RichText(readOut.name), qtText(draw::PlainText(readOut.name)));
            setIfChanged(line.value, qtText(readOut.value), spoken);
        }
    }
}

const ExploreReadOuts::Line* ExploreReadOuts::find(const QString& id) const {
    for (const Line& line : lines) {
        if (line.id == id) {
            return &line;
        }
    }
    return nullptr;
}

QLabel* ExploreReadOuts::name(const QString& id) const {
    const Line* line = find(id);
    return line == nullptr ? nullptr : line->name;
}

QLabel* ExploreReadOuts::value(const QString& id) const {
    const Line* line = find(id);
    return line == nullptr ? nullptr : line->value;
}
