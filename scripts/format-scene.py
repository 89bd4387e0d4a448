#!/usr/bin/env python3
"""Rewrites scene and prefab files (assets/scenes, assets/prefabs) in place in
the layout they are edited in:

  - two spaces of indentation, keys in the order written;
  - an array or object goes on one line when it fits in 110 columns and is
    at most three levels deep: [x, y, z] (one level), a component such as
    {"class": "Canvas", "referenceResolution": [1080, 1920]} (two), a list
    of button bindings or a short "overrides" object (three);
  - anything larger opens one line per entry.

The files are hand-edited sources; the build reads any valid JSON and never
runs this. Usage: scripts/format-scene.py FILE...
"""

import json
import sys

WIDTH = 110


def depth(value):
    if isinstance(value, dict):
        return 1 + max((depth(v) for v in value.values()), default=0)
    if isinstance(value, list):
        return 1 + max((depth(v) for v in value), default=0)
    return 0


def one_line(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def render(value, indent, lead):
    """`value` as text starting after `lead` characters on a line indented by
    `indent` spaces, its own closing line indented the same."""
    text = one_line(value)
    if not isinstance(value, (dict, list)) or not value:
        return text
    if depth(value) <= 3 and indent + lead + len(text) + 1 <= WIDTH:
        return text
    inner = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for key, v in value.items():
            prefix = one_line(key) + ": "
            items.append(inner + prefix + render(v, indent + 2, len(prefix)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [inner + render(v, indent + 2, 0) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for path in paths:
        with open(path, encoding="utf-8") as f:
            try:
                doc = json.load(f)
            except json.JSONDecodeError as e:
                print(f"{path}: not valid JSON: {e}", file=sys.stderr)
                return 1
        with open(path, "w", encoding="utf-8") as f:
            f.write(render(doc, 0, 0) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
