#!/usr/bin/env python3
"""Reads the main window's Qt Designer layout and writes it out for the editions that are not
built with Qt: as a C++ header (the Windows edition) or as JSON (the web edition). The layout
file stays the one place where the window's geometry and texts are written down.

    ui_layout.py FORM.ui --format cpp|json --output FILE
"""

import argparse
import json
import sys
import xml.etree.ElementTree as ElementTree

KINDS = {"QPushButton": "button", "QLabel": "label", "FieldView": "image"}


def text_of(widget, name):
    node = widget.find(f"property[@name='{name}']/string")
    return node.text or "" if node is not None else ""


def cstring_of(widget, name):
    node = widget.find(f"property[@name='{name}']/cstring")
    return node.text or "" if node is not None else ""


def rect_of(widget):
    rect = widget.find("property[@name='geometry']/rect")
    if rect is None:
        raise ValueError(f"{widget.get('name')} has no geometry")
    return {key: int(rect.find(key).text) for key in ("x", "y", "width", "height")}


def read_layout(path):
    root = ElementTree.parse(path).getroot()
    form = root.find("widget")
    geometry = rect_of(form)
    position = form.find("property[@name='windowPosition']/point")
    tab_stops = [node.text for node in root.findall("tabstops/tabstop")]
    controls = []
    for widget in form.findall("widget"):
        kind = KINDS.get(widget.get("class"))
        if kind is None:
            raise ValueError(f"{widget.get('name')}: no edition knows a {widget.get('class')}")
        rect = rect_of(widget)
        name = widget.get("name")
        controls.append({
            "name": name,
            "kind": kind,
            "left": rect["x"],
            "top": rect["y"],
            "width": rect["width"],
            "height": rect["height"],
            "caption": text_of(widget, "text"),
            "toolTip": text_of(widget, "toolTip"),
            "accessibleName": text_of(widget, "accessibleName"),
            "tabOrder": tab_stops.index(name) if name in tab_stops else -1,
            # What a button runs, and the arrow key that presses it wherever the focus is.
            "command": text_of(widget, "command"),
            "arrowKey": text_of(widget, "arrowKey"),
            # What the control's accessible description tells, which a screen reader's "where
            # am I" reads: "place", where the object is now; empty for nothing.
            "description": text_of(widget, "description"),
            # The function key, the same on every keyboard layout, that has the field say where
            # the object is now, wherever the focus is.
            "whereKey": text_of(widget, "whereKey"),
            # The control that a caption names.
            "buddy": cstring_of(widget, "buddy"),
            # The system colour that a read-out is shown on, opaque; the rest are transparent.
            "readOutBackground": text_of(widget, "readOutBackground"),
        })
    return {
        "name": form.get("name"),
        "caption": text_of(form, "windowTitle"),
        "left": int(position.find("x").text) if position is not None else 0,
        "top": int(position.find("y").text) if position is not None else 0,
        "width": geometry["width"],
        "height": geometry["height"],
        "controls": controls,
    }


def wide_literal(text):
    """A wide string literal that any compiler reads the same, whatever its source encoding."""
    out = []
    for char in text:
        code = ord(char)
        if char in '"\\':
            out.append("\\" + char)
        elif 0x20 <= code < 0x7F:
            out.append(char)
        elif code <= 0xFFFF:
            out.append(f"\\u{code:04X}")
        else:
            out.append(f"\\U{code:08X}")
    return 'L"' + "".join(out) + '"'


def narrow_literal(text):
    """A plain string literal of a name, which the layout writes in ASCII."""
    if not all(0x20 <= ord(char) < 0x7F and char not in '"\\' for char in text):
        raise ValueError(f"{text!r}: a name must be plain ASCII")
    return '"' + text + '"'


def as_cpp(layout):
    lines = [
        "#pragma once",
        "",
        "// Generated from the window's layout file; edit that file, not this one.",
        "",
        "#include <array>",
        "",
        "namespace layout {",
        "",
        "enum class Kind { Image, Button, Label };",
        "",
        "struct Control {",
        "    const wchar_t* name;",
        "    Kind kind;",
        "    int left;",
        "    int top;",
        "    int width;",
        "    int height;",
        "    const wchar_t* caption;",
        "    const wchar_t* toolTip;",
        "    const wchar_t* accessibleName;",
        "    int tabOrder; // -1: not a tab stop",
        "    const char* command; // a button's, as the front end names it; empty for the rest",
        "    const char* arrowKey; // the arrow key that presses the button, if one does",
        "    const char* description; // what its accessible description tells (\"place\"), if anything",
        "    const char* whereKey; // the field's key that says where the object is (\"F2\")",
        "    const wchar_t* buddy; // the control that a caption names",
        "    const char* readOutBackground; // a read-out's system colour, as the front end names it",
        "};",
        "",
        "struct Window {",
        "    const wchar_t* name;",
        "    const wchar_t* caption;",
        "    int left;",
        "    int top;",
        "    int width; // of the client area",
        "    int height;",
        "};",
        "",
        f"inline constexpr Window window{{{wide_literal(layout['name'])}, {wide_literal(layout['caption'])}, "
        f"{layout['left']}, {layout['top']}, {layout['width']}, {layout['height']}}};",
        "",
        "// In the order the window creates them.",
        f"inline constexpr std::array<Control, {len(layout['controls'])}> controls{{{{",
    ]
    for c in layout["controls"]:
        lines.append(
            f"    {{{wide_literal(c['name'])}, Kind::{c['kind'].capitalize()}, {c['left']}, {c['top']}, "
            f"{c['width']}, {c['height']}, {wide_literal(c['caption'])}, {wide_literal(c['toolTip'])}, "
            f"{wide_literal(c['accessibleName'])}, {c['tabOrder']}, {narrow_literal(c['command'])}, "
            f"{narrow_literal(c['arrowKey'])}, {narrow_literal(c['description'])}, {narrow_literal(c['whereKey'])}, {wide_literal(c['buddy'])}, {narrow_literal(c['readOutBackground'])}}},")
    lines += ["}};", "", "} // namespace layout", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("form")
    parser.add_argument("--format", choices=("cpp", "json"), required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    try:
        layout = read_layout(args.form)
    except (ElementTree.ParseError, ValueError, OSError) as error:
        print(f"{args.form}: {error}", file=sys.stderr)
        return 1
    text = as_cpp(layout) if args.format == "cpp" else json.dumps(layout, ensure_ascii=False, indent=1) + "\n"
    with open(args.output, "w", encoding="utf-8") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
