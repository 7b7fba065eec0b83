#pragma once

// What screen readers learn of the Explore screen beyond Qt's own
// interfaces: its sliders are read as the core writes their values
// ("−1,50 V", not "-75"), and its pictures are graphics, named and described
// by the core. Installed once, before the first screen builds its widgets;
// calling it again does nothing.
void installExploreAccessibleInterfaces();
