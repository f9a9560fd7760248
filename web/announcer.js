"use strict";
// What a screen reader says after a command, through one live region that nothing else writes.
// Each announcement replaces the region's whole text, so that no older text is left waiting to be
// read after it. An announcement after a pause is put off for as long as commands keep coming: a
// burst of steps, such as a held arrow key, is spoken once, at its end.
class Announcer {
    constructor(region) {
        this.region = region;
        this.timer = 0;
        this.due = 0;
        this.textThen = null;
        this.marked = false;
    }

    // Spoken at once; an announcement still waiting for its pause is dropped.
    now(text) {
        clearTimeout(this.timer);
        this.timer = 0;
        this.show(text);
    }

    // Spoken once pause milliseconds pass with no other announcement; textThen() gives the text
    // then. A step costs as good as nothing with no screen reader to hear it: it only moves the
    // time that a running timer waits for.
    afterPause(pause, textThen) {
        this.due = performance.now() + pause;
        this.textThen = textThen;
        if (this.timer === 0) {
            this.timer = setTimeout(() => this.whenDue(), pause);
        }
    }

    whenDue() {
        const left = this.due - performance.now();
        if (left > 0) {
            this.timer = setTimeout(() => this.whenDue(), left);
            return;
        }
        this.timer = 0;
        this.show(this.textThen());
    }

    show(text) {
        // Orca takes a text equal to the one before for a repeated event and says nothing, yet a
        // burst may well end where the one before it did. Every other text ends in a no-break
        // space, which readers trim and do not speak.
        this.marked = !this.marked;
        this.region.textContent = this.marked ? text + "\u00a0" : text;
    }
}
