#pragma once

#include "model/characteristic.h"
#include "model/contact.h"
#include "model/profiles.h"
#include "paint/drawlist.h"

#include <cstdint>

// The Explore screen's pictures, recorded as drawing lists (paint/drawlist.h)
// in each picture's own pixels, at the size the screen's arrangement gives
// it. Each takes the contact's figures (and what it needs of them computed
// once: the profile, the characteristic) and records everything it shows:
// axes, ticks, titles, curves, shaded areas, marks, and, when `labels` is
// on, the names and arrows of the energies. Words come in the current
// language (i18n/language.h); numbers as FormatNumber writes them.
//
// The formation runs from 0 (the two materials apart, before contact) to 1
// (the contact in equilibrium, then at the voltage set): the electrons or
// holes that cross, the Fermi levels coming level, the bands bending.

struct ExplorePictureInput {
    const ContactFigures* figures = nullptr;
    const ContactProfile* profile = nullptr;        // of the figures, at their voltage
    const Characteristic* characteristic = nullptr; // of the figures
    // 0 … 1: how far the contact has formed; 1 once formed. At 1 the band
    // diagram is at the voltage set; below 1 it is at 0 V on its way from
    // the flat bands of the two materials apart.
    double formation = 1.0;
    // The lines' and layers' names, as the lesson's labels switch: E_vac, E_C,
    // E_V and the Fermi levels beside their lines, the layer's name on its
    // shading. The marks that say what a picture is (φ_M, χ, E_g and φ_S
    // before contact, φ_B, the bending, W and under a voltage e·|U_j| after
    // it) are drawn and named whether it is on or not.
    bool labels = false;
};

// The energies before contact on a common vacuum level: E_vac, the metal's
// E_F at −φ_M, the semiconductor's E_C, E_V and E_F, with φ_M, χ, E_g and φ_S
// as arrows (named always: they are what this picture is for).
draw::List DrawEnergiesBeforeContact(const ExplorePictureInput& in, int width, int height);

// The band diagram after contact (and during its formation): energy in eV
// against depth in µm; E_vac, E_C, E_V, E_F,M, E_F,S and the quasi-Fermi
// level through the layer, the depletion layer shaded with its W marked, φ_B
// and e(U_D − U_j) marked; an ohmic contact's accumulated layer shaded, with
// no barrier marked. While the contact forms, a few of the majority carriers
// cross the interface: out of the layer on a rectifying contact, into the
// semiconductor on an ohmic one.
draw::List DrawBandDiagram(const ExplorePictureInput& in, int width, int height);

// Majority and minority carriers against depth, on a log scale.
draw::List DrawCarrierConcentrations(const ExplorePictureInput& in, int width, int height);

// The current–voltage characteristic of the 1 mm² diode with its series
// resistance, on a linear current scale above and a logarithmic |I| below,
// with the operating point on both.
draw::List DrawCharacteristic(const ExplorePictureInput& in, int width, int height);

// Where the pictures put what a test samples, in their own pixels, by the
// same transforms they draw through: a band edge at a depth, the shaded
// layer's edge, the operating point.
struct ExplorePicturePoints {
    draw::PointF conductionAtDepth;    // E_C at depth `depth`, band diagram
    draw::PointF valenceAtDepth;       // E_V at depth `depth`, band diagram
    double depletionEdgeX = 0;         // x of W in the band diagram (0 width: the interface)
    draw::PointF operatingPointLinear; // characteristic, linear plot
    draw::PointF operatingPointLog;    // characteristic, log plot (off the plot at 0 A)
};

ExplorePicturePoints PicturePoints(const ExplorePictureInput& in, double depth, int bandWidth,
                                   int bandHeight, int characteristicWidth,
                                   int characteristicHeight);
