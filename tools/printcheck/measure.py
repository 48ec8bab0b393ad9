#!/usr/bin/env python3
"""Measures printed pages rendered as greyscale PGM files (pdftoppm -gray), standard library only.

  measure.py edges PAGE.pgm DPI MARGIN_MM
      the distance from each edge of the paper to the nearest dark pixel; fails when the page
      is blank or something dark lies within MARGIN_MM of an edge.
  measure.py curve PAGE.pgm DPI
      on the curve page: the stroke width of the frame, the grid lines and the predicted curve
      (where it is steep and where it is flat); fails when the curve is under 0.5 pt or not
      clearly heavier than the grid.
"""
import statistics
import sys

DARK = 128  # grey levels below this are ink
INK = bytes(1 if v < DARK else 0 for v in range(256))


def load_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:  # magic, width, height, maxval; comments skipped
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P5" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit greyscale PGM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height]


def edges(path, dpi, margin_mm):
    width, height, pixels = load_pgm(path)
    ink = pixels.translate(INK)
    first_row = last_row = None
    left, right = width, -1
    for y in range(height):
        row = ink[y * width:(y + 1) * width]
        x = row.find(1)
        if x < 0:
            continue
        first_row = y if first_row is None else first_row
        last_row = y
        left = min(left, x)
        right = max(right, row.rfind(1))
    if first_row is None:
        print(f"{path}: blank page")
        return False
    mm = 25.4 / dpi
    gaps = {"left": left * mm, "top": first_row * mm, "right": (width - 1 - right) * mm,
            "bottom": (height - 1 - last_row) * mm}
    near = [side for side, gap in gaps.items() if gap < margin_mm]
    print("  nearest ink (mm): " + ", ".join(f"{side} {gap:.1f}" for side, gap in gaps.items()) +
          (f"  INSIDE THE {margin_mm:g} MM BAND: {', '.join(near)}" if near else ""))
    return not near


def lines(counts, least):
    """Runs of neighbouring indexes whose ink count is at least `least`, as (first, last)."""
    runs, start = [], None
    for i, c in enumerate(counts + [0]):
        if c >= least and start is None:
            start = i
        elif c < least and start is not None:
            runs.append((start, i - 1))
            start = None
    return runs


def curve(path, dpi):
    width, height, pixels = load_pgm(path)
    ink = pixels.translate(INK)
    shade = lambda x, y: (255 - pixels[y * width + x]) / 255  # ink cover of a pixel, 0 to 1
    pt = 72 / dpi

    # The frame and the grid: lines of ink across most of the box.
    col_ink = [ink[x::width].count(1) for x in range(width)]
    columns = lines(col_ink, max(col_ink) * 0.8)
    if len(columns) < 3:
        sys.exit(f"{path}: no framed box found")
    x0, x1 = columns[0][0], columns[-1][1]
    row_ink = [ink[y * width + x0:y * width + x1 + 1].count(1) for y in range(height)]
    rows = lines(row_ink, (x1 - x0) * 0.8)
    y0, y1 = rows[0][0], rows[-1][1]
    pad = max(3, round(dpi / 150))  # room for the lines' antialiased edges

    def across_column(line, y):
        return sum(shade(x, y) for x in range(line[0] - pad, line[1] + pad + 1))

    def across_row(line, x):
        return sum(shade(x, y) for y in range(line[0] - pad, line[1] + pad + 1))

    def widths_of(found, across, lo, hi, others):
        # Medians along each line, away from the lines that cross it.
        step = max(1, (hi - lo) // 400)
        keep = lambda i: all(i < a - 4 * pad or i > b + 4 * pad for a, b in others)
        return [statistics.median(across(line, i) for i in range(lo, hi, step) if keep(i)) for line in found]

    col_widths = widths_of(columns, across_column, y0, y1, rows)
    row_widths = widths_of(rows, across_row, x0, x1, columns)
    frame = [col_widths[0], col_widths[-1], row_widths[0], row_widths[-1]]
    grid = col_widths[1:-1] + row_widths[1:-1]
    if not grid:
        sys.exit(f"{path}: no grid lines found inside the box")

    # The curve: in sample columns clear of the grid, the frame's ticks and the labels at the
    # left, each run of ink that goes on in every column for half a millimetre on either side
    # (the dots of the dotted curve lie further apart); its width across the stroke from its
    # extent down the column and along the row.
    reach = round(dpi / 50)  # half a millimetre
    clear_x = [(a - 2 * reach, b + 2 * reach) for a, b in columns]
    clear_y = [(a - 2 * reach, b + 2 * reach) for a, b in rows]
    inside = lambda v, spans: any(a <= v <= b for a, b in spans)
    column = {x: ink[x::width] for x in range(x0, x1 + 1)}
    steep, flat = [], []
    for x in range(x0 + (x1 - x0) // 8, x1 - 4 * reach, max(1, reach // 2)):
        if inside(x, clear_x):
            continue
        y = y0 + 4 * reach
        while True:
            top = column[x].find(1, y, y1 - 4 * reach)
            if top < 0:
                break
            bottom = top
            while column[x][bottom + 1]:
                bottom += 1
            y = bottom + 1
            if any(not (bottom < a or top > b) for a, b in clear_y):
                continue
            span = bottom - top + 1
            lo, hi = top - 2 * span - reach, bottom + 2 * span + reach + 1
            if not all(column[x + k].find(1, lo, hi) >= 0 for k in range(-reach, reach + 1)):
                continue  # a dot
            mid = (top + bottom) // 2
            a = b = x
            while a > x0 and ink[mid * width + a - 1]:
                a -= 1
            while b < x1 and ink[mid * width + b + 1]:
                b += 1
            if inside(a, clear_x) or inside(b, clear_x):
                continue  # runs into a grid line
            down = sum(shade(x, yy) for yy in range(top - pad, bottom + pad + 1))
            along = sum(shade(xx, mid) for xx in range(a - pad, b + pad + 1))
            across = down * along / (down * down + along * along) ** 0.5
            (steep if down > along else flat).append(across)
    if len(steep) < 20 or len(flat) < 20:
        sys.exit(f"{path}: too few samples of the curve ({len(steep)} steep, {len(flat)} flat)")

    to_pt = lambda px: px * pt
    frame_pt, grid_pt = to_pt(statistics.median(frame)), to_pt(statistics.median(grid))
    steep_pt, flat_pt = to_pt(statistics.median(steep)), to_pt(statistics.median(flat))
    print(f"  frame {frame_pt:.2f} pt (4 sides), grid {grid_pt:.2f} pt ({len(grid)} lines, "
          f"{to_pt(min(grid)):.2f} to {to_pt(max(grid)):.2f})")
    print(f"  curve {steep_pt:.2f} pt where steep ({len(steep)} samples), "
          f"{flat_pt:.2f} pt where flat ({len(flat)} samples)")
    ok = True
    for where, value in (("steep", steep_pt), ("flat", flat_pt)):
        if value < 0.5:
            print(f"  FAIL: the curve is {value:.2f} pt where {where}, under 0.5 pt")
            ok = False
        if value < 1.5 * grid_pt:
            print(f"  FAIL: the curve ({value:.2f} pt where {where}) is not clearly heavier than "
                  f"the grid ({grid_pt:.2f} pt)")
            ok = False
    return ok


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) == 4 and args[0] == "edges":
        sys.exit(0 if edges(args[1], float(args[2]), float(args[3])) else 1)
    if len(args) == 3 and args[0] == "curve":
        sys.exit(0 if curve(args[1], float(args[2])) else 1)
    sys.exit(__doc__)
