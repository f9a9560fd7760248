"use strict";
// What a screen reader says after a command, through one live region that nothing else writes.
// Each announcement replaces the region's whole text, so that no older text is left waiting to be
// read after it. An announcement after a pause is put off for as long as commands keep coming: a
// burst of steps, such as a held arrow key, is spoken once, at its end.
class Announcer {
    constructor(region) {
        this.region = region;
        this.pending = 0;
        this.marked = false;
    }

    // Spoken at once; an announcement still waiting for its pause is dropped.
    now(text) {
        clearTimeout(this.pending);
        this.pending = 0;
        this.show(text);
    }

    // Spoken once pause milliseconds pass with no other announcement; the text is asked for then.
    afterPause(pause, textNow) {
        clearTimeout(this.pending);
        this.pending = setTimeout(() => {
            this.pending = 0;
            this.show(textNow());
        }, pause);
    }

    show(text) {
        // Orca takes a text equal to the one before for a repeated event and says nothing, yet a
        // burst may well end where the one before it did. Every other text ends in a no-break
        // space, which readers trim and do not speak.
        this.marked = !this.marked;
        this.region.textContent = this.marked ? text + "\u00a0" : text;
    }
}
