/*
 * Draws the day picture's layers view on a Canvas. DrawLayersDay sets the scale from LayersScale,
 * draws the curve and the chosen layers segment by segment, lets the caller draw, and then lays
 * DrawDayGrid over all of it. Drawable skips any segment with a height that is not a finite
 * number.
 */
#include "platform/layersview.h"

#include <cmath>
#include <vector>

using namespace engine;
using namespace platform;

bool Drawable(double x1, double y1, double x2, double y2) {
    return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
}

// The unit stands on the highest line drawn: the top, unless the grid is thinned below it.
void DrawDayGrid(Canvas& pic, double top, double bottom, const std::string& topUnit) {
    // Verticals at hours 0, 3 and so on up to 21; hour 24 gets no line.
    for (int x = 0; x <= 21; x += 3) pic.Line(x, top, x, bottom);
    // fabs takes the text's size whatever sign the scale gives it.
    const double textHeight = std::fabs(pic.TextHeight());
    const std::vector<double> heights = GridHeights(top, bottom, textHeight);
    for (double h : heights) {
        pic.Line(0, h, 24, h);
        // A label hangs below its line: one that would cross the bottom edge is left out whole.
        if (h - textHeight < bottom - 1e-9 * std::fabs(top - bottom)) continue;
        pic.CurrentX = 0;
        pic.CurrentY = h;
        // The label is the height truncated to a whole number; only the last height GridHeights
        // returns gets the unit.
        pic.Print(std::to_string(static_cast<long long>(h)) + (h == heights.back() ? topUnit : ""));
    }
}

CurveScale DrawLayersDay(Canvas& pic, const CurveTable& curve, const std::array<const LayerTable*, 7>& layers,
                         int curvePoints, const std::array<bool, 7>& shown,
                         const std::function<void(Canvas&)>& beforeGrid) {
    const CurveScale scale = LayersScale(curve, curvePoints);
    // Hours 0 to 24 across, from the curve's top down to its bottom.
    pic.Scale(0, scale.Top, 24, scale.Bottom);
    struct Look {
        bool points;
        OleColor color;
    };
    // Indexed like layers and shown.
    const Look looks[7] = {{false, kBlue},        {false, kRed},
                           {true, pic.ForeColor}, {false, Rgb(255, 255, 0)},
                           {false, kGreen},       {false, Rgb(255, 0, 255)},
                           {true, kRed}};
    // Rows start at 1, with column 1 for the hour and column 2 for the height. Segment r runs from
    // row r to row r+1, so row curvePoints-1 is the last point reached.
    for (int r = 1; r <= curvePoints - 2; ++r) {
        if (Drawable(curve(1, r), curve(2, r), curve(1, r + 1), curve(2, r + 1)))
            pic.Line(curve(1, r), curve(2, r), curve(1, r + 1), curve(2, r + 1));
        for (size_t i = 0; i < 7; ++i) {
            if (!shown[i]) continue;
            const LayerTable& l = *layers[i];
            if (!Drawable(l(1, r), l(2, r), l(1, r + 1), l(2, r + 1))) continue;
            // A points layer marks only the start of each segment.
            if (looks[i].points) pic.PSet(l(1, r), l(2, r), looks[i].color);
            else pic.Line(l(1, r), l(2, r), l(1, r + 1), l(2, r + 1), looks[i].color);
        }
    }
    // The caller's drawing goes below the grid, so the grid's lines stay on top.
    if (beforeGrid) beforeGrid(pic);
    DrawDayGrid(pic, scale.Top, scale.Bottom, " Metres");
    return scale;
}
