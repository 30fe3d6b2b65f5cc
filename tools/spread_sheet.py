#!/usr/bin/env python3
"""Draws spread documents as a contact sheet: each layout on a table of the design size, cards at their places.

usage: tools/spread_sheet.py OUT.png SPREAD.json...

Cards are drawn in stacking order: gold cards gold, cards dealt face down as backs, the others with their value.
The dashed box is where card centres may lie; the draw pile's place is marked at the bottom.
"""
import json
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

TABLE_W, TABLE_H = 960, 540
CARD_W, CARD_H = 78, 117
COLUMNS = 2
LABEL = 28
TYPE_COLOURS = {
    "lock_x2": "#d0409a",
    "key_single": "#2f9e44",
    "key_group": "#1c7ed6",
    "lock_single": "#e8590c",
    "lock_group": "#7048e8",
}
SUITS = {"s": ("\u2660", "#222"), "c": ("\u2663", "#222"), "h": ("\u2665", "#c92a2a"), "d": ("\u2666", "#c92a2a")}


def card_svg(card, cx, cy):
    x, y = cx + card["x"] - CARD_W / 2, cy + card["y"] - CARD_H / 2
    kind = card.get("type", "standard")
    parts = []
    if kind == "gold":
        parts.append(f'<rect x="{x}" y="{y}" width="{CARD_W}" height="{CARD_H}" rx="6" fill="#f2c230" stroke="#8a6200" stroke-width="2"/>')
        parts.append(f'<text x="{x + CARD_W / 2}" y="{y + 24}" font-size="18" text-anchor="middle" fill="#5c4100">G{card["id"]}</text>')
        return "".join(parts)
    stroke = TYPE_COLOURS.get(kind, "#333")
    width = 4 if kind in TYPE_COLOURS else 1.5
    if card.get("face_down"):
        parts.append(f'<rect x="{x}" y="{y}" width="{CARD_W}" height="{CARD_H}" rx="6" fill="#3b5bdb" stroke="{stroke}" stroke-width="{width}"/>')
        parts.append(f'<rect x="{x + 6}" y="{y + 6}" width="{CARD_W - 12}" height="{CARD_H - 12}" rx="4" fill="none" stroke="#91a7ff"/>')
        label, colour = str(card["id"]), "#dbe4ff"
    else:
        parts.append(f'<rect x="{x}" y="{y}" width="{CARD_W}" height="{CARD_H}" rx="6" fill="#fff" stroke="{stroke}" stroke-width="{width}"/>')
        value = card.get("value", "")
        suit, _, rank = value.partition("-")
        symbol, colour = SUITS.get(suit, ("", "#222"))
        label = f"{rank}{symbol}" if rank else value
    parts.append(f'<text x="{x + 5}" y="{y + 20}" font-size="17" fill="{colour}">{escape(label)}</text>')
    if kind in TYPE_COLOURS:
        parts.append(f'<text x="{x + CARD_W / 2}" y="{y + CARD_H - 8}" font-size="11" text-anchor="middle" fill="{stroke}">{kind}</text>')
    return "".join(parts)


def table_svg(name, spread, ox, oy):
    cx, cy = ox + TABLE_W / 2, oy + LABEL + TABLE_H / 2
    parts = [
        f'<rect x="{ox}" y="{oy + LABEL}" width="{TABLE_W}" height="{TABLE_H}" fill="#2b6b3f"/>',
        f'<rect x="{cx - 360}" y="{cy - 90}" width="720" height="180" fill="none" stroke="#9fd8b0" stroke-dasharray="6 6"/>',
        f'<rect x="{cx - 100}" y="{oy + LABEL + TABLE_H - CARD_H - 10}" width="200" height="{CARD_H}" rx="6" fill="none" stroke="#9fd8b0" stroke-dasharray="3 5"/>',
        f'<text x="{ox + 6}" y="{oy + 20}" font-size="18" fill="#111">{escape(name)}: {len(spread["layout_cards"]) - 4} cards over the gold, '
        f'{len(spread["draw_pile_cards"])} to draw</text>',
    ]
    parts += [card_svg(card, cx, cy) for card in spread["layout_cards"]]
    return "".join(parts)


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    out, files = sys.argv[1], sys.argv[2:]
    rows = (len(files) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * (TABLE_W + 20), rows * (TABLE_H + LABEL + 20)
    body = []
    for i, path in enumerate(files):
        with open(path, encoding="utf-8") as f:
            spread = json.load(f)
        name = os.path.splitext(os.path.basename(path))[0]
        body.append(table_svg(name, spread, (i % COLUMNS) * (TABLE_W + 20), (i // COLUMNS) * (TABLE_H + LABEL + 20)))
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" font-family="DejaVu Sans">'
           f'<rect width="{width}" height="{height}" fill="#eee"/>{"".join(body)}</svg>')
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg)
        source = f.name
    try:
        subprocess.run(["rsvg-convert", "-o", out, source], check=True)
    finally:
        os.unlink(source)
    return 0


if __name__ == "__main__":
    sys.exit(main())
