#pragma once

// The learner's switches as the page numbers them for either screen's
// session: the labels (0), the explanations (1), full screen (2) and the
// explanations' large letters (3); `on` is 1 or 0.
template <typename Session> void SetSwitch(Session& session, int which, int on) {
    switch (which) {
    case 0:
        session.setLabelsShown(on != 0);
        break;
    case 1:
        session.setExplanationsShown(on != 0);
        break;
    case 3:
        session.setLargeCaptions(on != 0);
        break;
    default:
        session.setFullScreen(on != 0);
        break;
    }
}
