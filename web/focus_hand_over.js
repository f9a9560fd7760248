"use strict";
// A screen reader's browse mode keeps the arrow keys for its own reading cursor. Orca leaves it
// for focus mode, where the keys reach the page, when the focus moves onto a toolbar's button by
// the keyboard or the pointer, not when its own commands move the focus there (its "b" for the
// next button, its arrow keys in browse mode), and a press does not move the focus at all. So a
// press of a button that the focus reached with no key or pointer of the page's first hands the
// focus over: the toolbar takes it, and once a screen reader has had time to hear of that, the
// button takes it back and the press goes ahead. Any other press goes ahead at once. (Orca 48
// takes every move of the focus after its "b" for one of b's until it hears another key, so a
// click's hand-over leaves it in browse mode: no timing and no target of the page's changes that.)
function focusHandOver(toolbar) {
    // Time for a screen reader to take the toolbar's focus on its own: one that finds the next
    // focus already waiting skips the toolbar's, and with it the change of mode.
    const handOverMs = 300;
    // When the page last saw a key or a pointer go down.
    let lastInput = -Infinity;
    // The focused button was reached without the page's keys or pointer.
    let reachedOtherwise = false;
    let handingOver = false;
    // Presses made during a hand-over, run in order after it.
    const waiting = [];
    // A focus that follows a key or a pointer comes soon after its event, though not always in the
    // same task: Firefox moves it after a Tab some tasks later, and a touch's comes with the mouse's
    // events that the browser makes of it.
    const inputSeen = () => {
        lastInput = performance.now();
    };
    const followsInput = () => performance.now() - lastInput < 100;
    addEventListener("keydown", inputSeen, true);
    for (const type of ["pointerdown", "mousedown"]) {
        addEventListener(type, inputSeen, true);
    }
    toolbar.addEventListener("focusin", (event) => {
        if (!handingOver && event.target !== toolbar) {
            reachedOtherwise = !followsInput();
        }
    });
    // Runs press, at once or after the hand-over that the button needs.
    return (button, press) => {
        if (handingOver) {
            waiting.push(press);
            return;
        }
        if (!reachedOtherwise || document.activeElement !== button) {
            press();
            return;
        }
        reachedOtherwise = false;
        handingOver = true;
        // Focusable only for the hand-over: a click beside the buttons leaves the focus as it is.
        toolbar.tabIndex = -1;
        toolbar.focus({ preventScroll: true });
        setTimeout(() => {
            if (document.activeElement === toolbar) {
                button.focus({ preventScroll: true });
            }
            toolbar.removeAttribute("tabindex");
            handingOver = false;
            press();
            for (const next of waiting.splice(0)) {
                next();
            }
        }, handOverMs);
    };
}
