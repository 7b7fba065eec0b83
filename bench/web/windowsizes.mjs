// The window's sizes a soak takes the page through in turn, as a laptop's
// window, a tablet turned upright and back, the natural size and a phone
// held upright; with the device pixel ratio each is shown at where the
// engine can change it.
export const SIZES = [
    { width: 1280, height: 800, ratio: 2 },
    { width: 700, height: 1000, ratio: 2 },
    { width: 922, height: 586, ratio: 1 },
    { width: 1400, height: 900, ratio: 1.5 },
    { width: 600, height: 900, ratio: 3 },
];
