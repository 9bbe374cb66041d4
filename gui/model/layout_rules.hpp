#pragma once
// Layout and scrolling of the input screens as arithmetic in twips: the minimum sizes of a screen in the
// normal window state, the picture fitted into its area, where the vertical scroll bar stands and how far
// it scrolls, and where the sensitivity-variables screen puts its three variable frames.
#include <array>
#include <optional>

namespace corvane {

struct TwipSize {
    int width = 0;
    int height = 0;
    bool operator==(const TwipSize&) const = default;
};

// The size a screen (1..3) takes in the normal window state: the minimum width and height where it is
// smaller (Geometry has no minimum width).
TwipSize enforceMinimumSize(int screen, TwipSize size);

// The picture keeps its proportions inside the area: the full height when it is relatively taller than
// the area, else the full width.
TwipSize fitPicture(TwipSize picture, TwipSize area);

struct ScrollBarPlace {
    int top = 0;
    int height = 0;
    int maximum = 0;
    std::optional<int> left;  // the paged screens place the bar beside the page
    bool operator==(const ScrollBarPlace&) const = default;
};

// Geometry: the content frame at top 20; the bar when the content reaches below the form height less
// 550, else nothing (bar hidden).
inline constexpr int kGeometryFrameTop = 20;
std::optional<ScrollBarPlace> geometryScrollBar(int formHeight, int contentHeight);

// Loads and Material: the visible page at the page top; the bar when the page reaches below the form
// height less 650 (maximum 500 when the computed one is negative), else nothing.
struct PagePlace {
    int left = 0;
    int width = 0;
    int height = 0;
};
std::optional<ScrollBarPlace> pageScrollBar(int pageTop, const PagePlace& page, int formHeight);

// The sensitivity-variables screen: the anchors of the primary, secondary and dependent frames in a form
// of outer size `form`. The primary (3765 wide) and secondary (4515 wide) are centred, the primary 1800
// above the bottom and the secondary at 390; the dependent stands at the left edge, at half height.
struct TwipPoint {
    int left = 0;
    int top = 0;
    bool operator==(const TwipPoint&) const = default;
};
inline constexpr std::array<int, 3> kVariableFrameWidths = {3765, 4515, 3360};
std::array<TwipPoint, 3> variableFramePlaces(TwipSize form);
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipRect&) const = default;
};

// A picture enlarged over its form, keeping its proportions: on a form wider than tall 0.8 of the form's
// height high, else 0.8 of its width wide; centred horizontally at the form's top.
TwipRect enlargedPicture(TwipSize picture, TwipSize form);

}  // namespace corvane
