#include "bands.h"

#include "carriers.h"
#include "simulation.h"

#include <cmath>
#include <cstdlib>

std::int32_t Round(long double value) {
    return static_cast<std::int32_t>(std::rintl(value));
}

long double Bend(long double a, std::int32_t u, std::int32_t bendScale) {
    if (u >= 4) {
        return a * (u - 3) * bendScale / 20;
    }
    // |u − 5| is at least 2 here, so the division is safe.
    const int distance = std::abs(u - 5);
    return a * (u - 3) * bendScale * std::sqrt(static_cast<long double>(distance)) / distance / 8;
}

std::int32_t DepletionEdge(std::int32_t originX, std::int32_t u) {
    return Round(originX - std::sqrt(static_cast<long double>(u + 33)) * 5 * (u - 4) / 4);
}

bool DepletionShown(const Simulation& sim) {
    return sim.Running == 1 && sim.scrollBar.position < 3;
}

namespace {

// x runs over 30 · HalfSpan pixels for t up to 30; t is the running sum of the
// steps in double precision, which decides the ties at entries 5, 25 and 35.
constexpr double kStep = 0.6;

long double levelDrop(const Simulation& sim) {
    return sim.JunctionOrigin.y - (sim.LowerBand[50].y - 30);
}

} // namespace

void ComputeBands(Simulation& sim) {
    const std::int32_t width = sim.paintBox1Width();
    sim.HalfSpan = (width - 2) / 2;
    sim.BendScale = 159;
    sim.JunctionOrigin = {width / 2, 175};
    const TPoint o = sim.JunctionOrigin;
    const std::int32_t u = sim.BiasStep;

    double t = 0.0;
    for (TPoint& p : sim.BaseCurve) {
        p.x = Round(static_cast<long double>(sim.HalfSpan) * t / 30);
        p.y = Round(Bend(std::atan(static_cast<long double>(t)), u, sim.BendScale));
        t = t + kStep;
    }
    for (std::size_t i = 0; i < sim.BaseCurve.size(); ++i) {
        sim.UpperBand[i] = {sim.BaseCurve[i].x + o.x, sim.BaseCurve[i].y + o.y - 30};
    }
    for (std::size_t i = 0; i < sim.BaseCurve.size(); ++i) {
        sim.LowerBand[i] = {sim.BaseCurve[i].x + o.x, sim.BaseCurve[i].y + o.y + 70};
    }
    const long double drop = levelDrop(sim);
    t = 0.0;
    for (TPoint& p : sim.LevelCurve) {
        p.x = Round(static_cast<long double>(sim.HalfSpan) * t / 30) + o.x;
        p.y = o.y - Round(std::atan(static_cast<long double>(t)) * drop / 1.5L);
        t = t + kStep;
    }
}

void PlaceCarriers(Simulation& sim) {
    const TPoint o = sim.JunctionOrigin;
    const std::int32_t u = sim.BiasStep;
    if (sim.Running == 1) {
        for (int i = 1; i <= kMeetingHole; ++i) {
            FrameState& f = sim.carrier(i);
            if (f.left < 415) {
                f.top = 164;
            } else {
                const long double a =
                    std::atan(static_cast<long double>((f.left - o.x - 6) * 30) / sim.HalfSpan);
                f.top = Round(Bend(a, u, sim.BendScale)) + o.y + 81;
            }
        }
        const long double drop = levelDrop(sim);
        for (int i = kFirstIon; i <= kCarrierCount; ++i) {
            FrameState& f = sim.carrier(i);
            const long double a =
                std::atan(static_cast<long double>((f.left - o.x) * 30) / sim.HalfSpan);
            f.top = o.y - Round(a * drop / 1.5L) - 6;
        }
    }
    if (sim.Running == 0) {
        for (int i = 1; i <= kMeetingHole; ++i) {
            FrameState& f = sim.carrier(i);
            f.top = f.left >= 420 ? 251 : 164;
        }
        for (int i = kFirstIon; i <= kCarrierCount; ++i) {
            sim.carrier(i).top = 204;
        }
    }
}
