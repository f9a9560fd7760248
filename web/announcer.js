"use strict";
// Has a screen reader say short texts, through one live region that nothing else writes. Each
// announcement replaces the region's whole text, so that no older text is left waiting to be read
// after it.
class Announcer {
    constructor(region) {
        this.region = region;
        this.marked = false;
    }

    say(text) {
        // Orca takes a text equal to the one before for a repeated event and says nothing, yet a
        // burst may well end where the one before it did. Every other text ends in a no-break
        // space, which readers trim and do not speak.
        this.marked = !this.marked;
        this.region.textContent = this.marked ? text + "\u00a0" : text;
    }
}
