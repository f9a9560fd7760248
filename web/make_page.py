#!/usr/bin/env python3
"""Writes the web edition: one self-contained HTML file holding the window's controls, taken from
the layout that tools/ui_layout.py writes, the style, the page's scripts and the compiled core.

    make_page.py --layout LAYOUT.json --template T.html --style S.css --script S.js [--script S.js...]
                 --core CORE.js --module CORE.wasm --core-in-javascript CORE_JS.js --output PAGE.html
"""

import argparse
import base64
import html
import json
import re
import sys
import zlib


def attributes(pairs):
    return "".join(f' {name}="{html.escape(str(value))}"' for name, value in pairs if value != "")


def length(pixels):
    """A length of the layout's pixels, which grow with the window's text (unit1.css), so that a
    reader's larger text grows each control with its caption and moves none onto another."""
    return f"calc({pixels}*var(--layout-px))"


def place(control, sized=True):
    style = f"left:{length(control['left'])};top:{length(control['top'])}"
    if sized:
        style += f";width:{length(control['width'])};height:{length(control['height'])}"
    return style


def control_markup(control, captions):
    kind = control["kind"]
    name = control["name"]
    if kind == "image":
        # The canvas holds one pixel for each field pixel. The script gives it its description,
        # what the field shows (unit1.js).
        return (f"<canvas{attributes([('id', name), ('width', control['width']), ('height', control['height']), ('role', 'img'), ('aria-label', control['accessibleName']), ('data-where-key', control['whereKey']), ('style', place(control))])}>"
                "</canvas>")
    if kind == "button":
        # The script runs the button's command, and its arrow key presses it. A caption that is a
        # symbol ("^", "<") is the button's icon, named in words: drawn by the style (unit1.css)
        # and no text of the button's, it tells no one, a speech-input user either, to say it.
        caption = control["caption"]
        icon = caption if control["accessibleName"] and len(caption) == 1 else ""
        return (f"<button{attributes([('type', 'button'), ('id', name), ('title', control['toolTip']), ('aria-label', control['accessibleName']), ('data-command', control['command']), ('data-arrow-key', control['arrowKey']), ('data-icon', icon), ('style', place(control))])}>"
                f"{'' if icon else html.escape(caption)}</button>")
    if kind == "label":
        # A label's width follows its text; its height is the layout's, as its line's, and no
        # lower than its text where the layout's pixels shrink (unit1.css).
        style = place(control, sized=False) + f";line-height:max({length(control['height'])},1.125em)"
        # A read-out is opaque in the system colour that the layout gives it (unit1.css). It is
        # named by its caption, which ARIA allows on a group but not on a plain span (the generic
        # role takes no name); a group is no live region, and is read when asked for. A caption is
        # plain text, read as it stands.
        caption = captions.get(name, "")
        return (f"<span{attributes([('class', 'label'), ('id', name), ('role', 'group' if caption else ''), ('aria-labelledby', caption), ('data-read-out-background', control['readOutBackground']), ('style', style)])}>"
                f"{html.escape(control['caption'])}</span>")
    raise ValueError(f"{name}: the page has no {kind}")


def captions_of(controls):
    """Each read-out is named by the caption whose buddy it is ("X=", "Y="), as a screen reader
    should say it."""
    return {c["buddy"]: c["name"] for c in controls if c["buddy"]}


def in_document_order(controls):
    """The controls in the layout's order, except that the tab stops take their places among
    themselves in tab order: a page tabs through its buttons in the order they come."""
    stops = iter(sorted((c for c in controls if c["tabOrder"] >= 0), key=lambda c: c["tabOrder"]))
    return [next(stops) if c["tabOrder"] >= 0 else c for c in controls]


def inline_script(text, what):
    # Inside a script element, only "</script" could end it early.
    if re.search(r"</script", text, re.IGNORECASE):
        raise ValueError(f"{what} holds </script and cannot be inlined")
    return text


def module_text(path):
    with open(path, "rb") as module:
        return base64.b64encode(module.read()).decode("ascii")


def compressed_text(path):
    """The script as text that the page only reads: compressed (the browsers' DecompressionStream
    inflates it) to a third of its size, and in Base64, where no "</script" can occur."""
    with open(path, "rb") as script:
        return base64.b64encode(zlib.compress(script.read(), 9)).decode("ascii")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("layout", "template", "style", "core", "module", "core-in-javascript", "output"):
        parser.add_argument(f"--{option}", required=True)
    # The scripts follow one another in the page, in the order given.
    parser.add_argument("--script", required=True, action="append")
    args = parser.parse_args()

    def read(path):
        with open(path, encoding="utf-8") as source:
            return source.read()

    try:
        layout = json.loads(read(args.layout))
        values = {
            "caption": html.escape(layout["caption"]),
            "name": html.escape(layout["name"]),
            "width": length(layout["width"]),
            "height": length(layout["height"]),
            "controls": "\n".join(control_markup(c, captions_of(layout["controls"]))
                                  for c in in_document_order(layout["controls"])),
            "style": read(args.style).strip(),
            "script": "\n".join(inline_script(read(script).strip(), script) for script in args.script),
            "core": inline_script(read(args.core).strip(), args.core),
            "module": module_text(args.module),
            "coreInJavaScript": compressed_text(args.core_in_javascript),
        }
        # One pass over the template, so that nothing inserted is read as a marker.
        page = re.sub(r"@(\w+)@", lambda match: values[match.group(1)], read(args.template))
    except (OSError, ValueError, KeyError) as error:
        print(f"make_page.py: {error}", file=sys.stderr)
        return 1
    with open(args.output, "w", encoding="utf-8") as out:
        out.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
