// A text set with its scripts as the core gives it (draw::TextRun: each run's
// text and script, "normal", "sub" or "super"), into an element: normal runs
// as text, the others in <sub> and <sup>, built as nodes so that no run's
// characters are read as markup. Its textContent is the plain text the core
// gives a screen reader.
export function setRuns(element, runs) {
    element.replaceChildren(...runs.map(({ text, script }) => {
        if (script === 'normal') {
            return document.createTextNode(text);
        }
        const run = document.createElement(script === 'sub' ? 'sub' : 'sup');
        run.textContent = text;
        return run;
    }));
}
