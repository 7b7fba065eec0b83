// The page's address as a link to the lesson on screen: it opens the moment
// it carries once the module has taken over, and follows the state after
// each call, so that a teacher can hand out the address at any time. What
// a query means and which query a state makes are the core's (model/moment.h);
// the page only reads the address and writes it back.

// The switches the address carries beside the voltage, as the page shows
// them now; the language and the natural size stay as the address gave them.
export const link = { labels: false, explanations: false, largeCaptions: false, language: null,
                      naturalSize: false };

// What the address asks of `core` (the module's): the moment it carries is
// opened, and a value not taken is said once in the console, with the core's
// reason, the page opening as it would without it.
export function openLink(core) {
    const reading = core.readMoment(location.search);
    for (const problem of reading.problems) {
        console.warn(problem);
    }
    Object.assign(link, {
        labels: reading.labels, explanations: reading.explanations,
        largeCaptions: reading.largeCaptions, language: reading.language,
        naturalSize: reading.naturalSize,
    });
    if (reading.voltageStep !== null) {
        core.openAt(reading.voltageStep);
    }
    return reading;
}

// The address set to `search` without a new entry in the history: "back"
// leaves the page as it always did.
export function writeLink(search) {
    if (location.search !== search) {
        history.replaceState(history.state, '', `${location.pathname}${search}${location.hash}`);
    }
}

// The address brought into line with the state of `core`, while the lesson
// is the screen shown (another screen writes its own: the page's body says
// which is, explore.js).
export function followLink(core) {
    if (!core.live || (document.body.dataset.screen ?? 'lesson') !== 'lesson') {
        return;
    }
    const query = core.momentQuery(link);
    writeLink(query ? `?${query}` : '');
}
