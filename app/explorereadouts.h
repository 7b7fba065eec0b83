#pragma once

#include "control/exploreview.h"

#include <QWidget>

#include <vector>

class QLabel;

// The Explore screen's verdict and its read-outs, one line each: the verdict
// and the names set with their sub- and superscripts, the values with their
// units. Built once
// from the view's read-outs and brought into line with each new view; a
// screen reader hears each line as the core words it.
class ExploreReadOuts : public QWidget {
    Q_OBJECT

  public:
    ExploreReadOuts(const ExploreView& view, QWidget* parent = nullptr);

    void mirror(const ExploreView& view);

    QLabel* verdict() const { return verdictLabel; }
    QLabel* name(const QString& id) const;
    QLabel* value(const QString& id) const;

  private:
    struct Line {
        QString id;
        QLabel* name = nullptr;
        QLabel* value = nullptr;
    };
    const Line* find(const QString& id) const;

    QLabel* verdictLabel = nullptr;
    std::vector<Line> lines;
};
